// The three window templates: main window 102, About box 100, checklist 140.
#include "app/ControlIds.h"
#include "app/DialogTemplateData.h"
#include "approach/RunwayLine.h"

#include <array>

namespace {

using K = ControlKind;

// A pattern's radio button, labelled with the pattern's name.
ControlTemplate PatternButton(int id, ApproachPattern pattern, DialogRect units) {
    return {K::RadioButton, id, PatternName(pattern), 0, units, 0, nullptr};
}

constexpr const char* kMetarFormatAddress =
    "https://learn.microsoft.com/en-us/previous-versions/microsoft-esp/cc526983(v=msdn.10)";
constexpr const char* kAirportCodeAddress = "https://en.wikipedia.org/wiki/ICAO_airport_code";

const std::array kMainControls = {
    ControlTemplate{K::GroupBox, IDC_STATIC, "Landing Report", 0, {214, 154, 273, 149}, 0, nullptr},
    ControlTemplate{K::ListView, IDC_REPORT_LIST, "", 0, {227, 170, 248, 103}, kTabStop, nullptr},
    ControlTemplate{K::GroupBox, IDC_STATIC, "Position Set", 0, {7, 7, 196, 321}, 0, nullptr},
    ControlTemplate{K::Label, IDC_STATIC, "Airport (ICAO code)", 0, {22, 22, 59, 8}, 0, nullptr},
    ControlTemplate{K::Label, IDC_STATIC, "Runway", 0, {22, 57, 30, 8}, 0, nullptr},
    ControlTemplate{K::ComboBox, IDC_RUNWAY, "", 0, {103, 55, 71, 30}, kTabStop, nullptr},
    PatternButton(IDC_PATTERN_4NM, Pattern4NM, {144, 174, 30, 10}),
    PatternButton(IDC_PATTERN_8NM, Pattern8NM, {144, 224, 30, 10}),
    PatternButton(IDC_PATTERN_12NM_LEFT, Pattern12NMLeft, {22, 310, 46, 10}),
    PatternButton(IDC_PATTERN_12NM_RIGHT, Pattern12NMRight, {144, 310, 51, 10}),
    PatternButton(IDC_PATTERN_12NM, Pattern12NM, {90, 310, 34, 10}),
    ControlTemplate{K::Label, IDC_STATIC, "Position", 0, {22, 80, 30, 8}, 0, nullptr},
    ControlTemplate{K::GroupBox, IDC_STATIC, "Weather Settings", 0, {214, 7, 273, 139}, 0, nullptr},
    ControlTemplate{
        K::PushButton, IDC_SET_POSITION, "&Set!", 0, {145, 79, 50, 20}, kTabStop, nullptr},
    ControlTemplate{K::Edit, IDC_STATUS, "", 0, {259, 314, 141, 14}, kTabStop | kReadOnly, nullptr},
    ControlTemplate{K::PushButton,
                    IDC_TEST,
                    "TEST",
                    0,
                    {19, 125, 37, 14},
                    kTabStop | kHidden | kDisabled,
                    nullptr},
    ControlTemplate{
        K::PushButton, IDC_SAVE_REPORT, "Sa&ve", 0, {263, 281, 50, 14}, kTabStop, nullptr},
    ControlTemplate{K::CheckBox,
                    IDC_AUTOMATIC_SAVE,
                    "&Automatic Save",
                    0,
                    {379, 283, 79, 10},
                    kTabStop,
                    nullptr},
    ControlTemplate{K::Label, IDC_STATIC, "Weather (Metar)", 0, {229, 24, 59, 8}, 0, nullptr},
    ControlTemplate{K::Edit, IDC_METAR, "", 0, {227, 42, 248, 81}, kTabStop | kMultiLine, nullptr},
    ControlTemplate{
        K::PushButton, IDC_SET_WEATHER, "Se&t!", 0, {425, 21, 50, 14}, kTabStop, nullptr},
    ControlTemplate{
        K::PushButton, IDC_LOAD_METAR, "&Load", 0, {369, 21, 50, 14}, kTabStop, nullptr},
    ControlTemplate{K::Picture, IDC_STATIC, "", IDB_APPROACH_RUNWAY, {71, 79, 66, 172}, 0, nullptr},
    ControlTemplate{K::Picture, IDC_STATIC, "", IDB_APPROACH_12NM, {20, 251, 170, 54}, 0, nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "To get information about Metar in FSX, please refer to",
                    0,
                    {232, 130, 159, 8},
                    0,
                    nullptr},
    ControlTemplate{K::Link,
                    IDC_METAR_LINK,
                    "FSX SDK Reference Page.",
                    0,
                    {391, 131, 82, 10},
                    kTabStop,
                    kMetarFormatAddress},
    ControlTemplate{K::Edit, IDC_AIRPORT, "", 0, {103, 20, 71, 13}, kTabStop, nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "(To find Airport Code, please refer to",
                    0,
                    {28, 37, 112, 8},
                    0,
                    nullptr},
    ControlTemplate{K::Label, IDC_STATIC, ".)", 0, {165, 37, 8, 8}, 0, nullptr},
    ControlTemplate{K::Link,
                    IDC_AIRPORT_LINK,
                    "Wiki Link",
                    0,
                    {138, 38, 27, 14},
                    kTabStop,
                    kAirportCodeAddress},
    ControlTemplate{K::Label, IDC_STATIC, "Status : ", 0, {230, 316, 24, 8}, 0, nullptr},
    ControlTemplate{K::PushButton, IDC_ABOUT, "About..", 0, {412, 314, 50, 14}, kTabStop, nullptr},
};

const std::array kAboutControls = {
    ControlTemplate{K::Icon, IDC_STATIC, "", IDR_MAINFRAME, {14, 14, 20, 20}, 0, nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "Vrek (Tervane : Landing Training Environment for FSX) Version 1.6",
                    0,
                    {42, 14, 243, 8},
                    0,
                    nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "Written by the Tervane developers.",
                    0,
                    {42, 36, 204, 8},
                    0,
                    nullptr},
    ControlTemplate{
        K::PushButton, IDOK, "OK", 0, {235, 98, 50, 14}, kTabStop | kDefaultButton, nullptr},
    ControlTemplate{
        K::Label, IDC_STATIC, "Thanks to every pilot who flew", 0, {42, 58, 175, 8}, 0, nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "its approaches and told us how they went.",
                    0,
                    {94, 71, 151, 8},
                    0,
                    nullptr},
};

const std::array kChecklistControls = {
    ControlTemplate{
        K::PushButton, IDOK, "Close", 0, {58, 153, 50, 14}, kTabStop | kDefaultButton, nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "Fuel\nWeight and Balance\nTime\nWeather",
                    0,
                    {26, 7, 68, 36},
                    0,
                    nullptr},
    ControlTemplate{
        K::Label, IDC_STATIC, "Flaps\nLanding Gear\nSpeedbrake", 0, {26, 97, 55, 26}, 0, nullptr},
    ControlTemplate{
        K::Label, IDC_STATIC, "Power\nTrim\nVref\nAutobrakes", 0, {26, 45, 57, 34}, 0, nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "When ready, pause FSX and\npress \"Ctrl + Shift + A\" to go!",
                    0,
                    {7, 131, 151, 20},
                    kCentre,
                    nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "... SET\n... SET\n... SET\n... SET",
                    0,
                    {91, 7, 48, 34},
                    kRight,
                    nullptr},
    ControlTemplate{K::Label,
                    IDC_STATIC,
                    "... SET\n... SET\n... SELECTED\n... As Required",
                    0,
                    {87, 45, 52, 33},
                    kRight,
                    nullptr},
    ControlTemplate{
        K::Label, IDC_STATIC, "... SET\n... DOWN\n...ARMED", 0, {89, 97, 50, 27}, kRight, nullptr},
    ControlTemplate{K::Edit,
                    IDC_ILS_FREQUENCY,
                    "",
                    0,
                    {99, 80, 40, 12},
                    kTabStop | kReadOnly | kRight,
                    nullptr},
    ControlTemplate{K::Label, IDC_STATIC, "ILS Frequency", 0, {26, 82, 55, 8}, 0, nullptr},
};

} // namespace

const DialogTemplate kMainTemplate{"Tervane V1.6", {494, 335}, 10, kMainControls};
const DialogTemplate kAboutTemplate{"About Vrek 1.6", {292, 119}, 10, kAboutControls};
const DialogTemplate kChecklistTemplate{"Tervane CHECKLIST", {165, 174}, 12, kChecklistControls};

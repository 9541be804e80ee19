// The Win32 main window as the pilot meets it, read through the window's own controls: its
// values, runways and report list at the start, the About item in its system menu, the buttons
// reaching their commands, the About box, a landing posted from another thread, and OK ending
// the link.
#include "app/win32/DialogControls.h"
#include "app/win32/Win32Prompts.h"
#include "landing/LandingReport.h"
#include "platform/files/File.h"
#include "simlink/LinkState.h"
#include "tests/app/SampleData.h"
#include "tests/app/win32/NextDialog.h"
#include "tests/app/win32/TrainerDialogFixture.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Kind = PromptRecord::Kind;

// Entries come in list order. CB_GETLBTEXT is not told the size of the buffer, so an entry must
// fit in 64 characters with its null. An empty list, or a dialog without the control, gives an
// empty vector.
std::vector<std::wstring> RunwayEntries(HWND dialog) {
    std::vector<std::wstring> out;
    const auto count = SendDlgItemMessageW(dialog, IDC_RUNWAY, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::array<wchar_t, 64> text{};
        SendDlgItemMessageW(dialog, IDC_RUNWAY, CB_GETLBTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text.data()));
        out.emplace_back(text.data());
    }
    return out;
}

// Widens byte by byte, which is right only for ASCII text such as the labels and grades compared
// here.
std::wstring Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

// Opens a new trainer window for each test and works it through messages to its controls.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_ = trainer_.Open();
        // A fatal failure in SetUp keeps the test's body from running with a null window.
        ASSERT_NE(dialog_, nullptr) << "error " << GetLastError();
    }
    // Sends the parent what a pressed button would. SendMessageW returns only after the command
    // has been handled, so its effects can be checked on the next line.
    void Click(int id) {
        SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog_, id)));
    }

    TrainerDialog trainer_;
    HWND dialog_ = nullptr;
};

TEST_F(MainWindow, StartsWithItsValuesTheRunwaysTheReportListAndTheLinksStatus) {
    EXPECT_EQ(TextOf(dialog_, IDC_AIRPORT), L"RKSI");
    EXPECT_EQ(TextOf(dialog_, IDC_METAR), L"GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
    EXPECT_EQ(RunwayEntries(dialog_), (std::vector<std::wstring>{L"15L", L"15R", L"33R", L"33L"}));
    EXPECT_EQ(SendDlgItemMessageW(dialog_, IDC_RUNWAY, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_PATTERN_4NM), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_AUTOMATIC_SAVE), BST_UNCHECKED);
    EXPECT_NE(SendMessageW(dialog_, WM_GETICON, ICON_BIG, 0), 0);

    const std::array<std::pair<const wchar_t*, int>, 4> columns{
        {{L"Item", 180}, {L"Value", 100}, {L"Unit", 100}, {L"Grade", 100}}};
    for (int i = 0; i < 4; ++i) {
        std::array<wchar_t, 32> title{};
        LVCOLUMNW column{};
        // Asks for the text alone; the width is read by a message of its own below.
        column.mask = LVCF_TEXT;
        column.pszText = title.data();
        column.cchTextMax = static_cast<int>(title.size());
        ASSERT_TRUE(SendDlgItemMessageW(dialog_, IDC_REPORT_LIST, LVM_GETCOLUMNW, i,
                                        reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ(std::wstring(title.data()), columns[i].first);
        EXPECT_EQ(SendDlgItemMessageW(dialog_, IDC_REPORT_LIST, LVM_GETCOLUMNWIDTH, i, 0),
                  columns[i].second);
    }
    // The nine rows stand there before any landing, with labels and units filled in and values
    // empty.
    ASSERT_EQ(SendDlgItemMessageW(dialog_, IDC_REPORT_LIST, LVM_GETITEMCOUNT, 0, 0), 9);
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(ListCell(dialog_, row, 0), Wide(kReportRowLabels[row].item));
        EXPECT_EQ(ListCell(dialog_, row, 1), L"");
        EXPECT_EQ(ListCell(dialog_, row, 2), Wide(kReportRowLabels[row].unit));
    }

    // The About item comes last in the system menu.
    HMENU menu = GetSystemMenu(dialog_, FALSE);
    // Positions count from zero. Asking for the system menu with FALSE gives the window's current
    // copy, where TRUE would put back the default menu and lose the added item.
    const int last = GetMenuItemCount(menu) - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(GetMenuItemID(menu, last), win32::IDM_ABOUTBOX);
    std::array<wchar_t, 64> item{};
    GetMenuStringW(menu, last, item.data(), static_cast<int>(item.size()), MF_BYPOSITION);
    EXPECT_EQ(std::wstring(item.data()), L"&About Vrek1...");

    // The link's status may come after the window is up, so it is waited for and not read once.
    EXPECT_TRUE(
        PumpUntil([this] { return TextOf(dialog_, IDC_STATUS) == L"NOT connected with FSX!"; }));
    EXPECT_TRUE(trainer_.prompts.Shown().empty());
}

TEST_F(MainWindow, AnAirportTypedInLowerCaseIsLookedUpAndStaysAsTyped) {
    // Setting the text makes the edit control notify its parent at once, so the runways are
    // already those of the new airport on the next line, with no messages pumped.
    SetDlgItemTextW(dialog_, IDC_AIRPORT, L"rkss");
    EXPECT_EQ(RunwayEntries(dialog_), (std::vector<std::wstring>{L"14L", L"32R", L"14R", L"32L"}));
    EXPECT_EQ(TextOf(dialog_, IDC_AIRPORT), L"rkss");
    EXPECT_TRUE(trainer_.prompts.Shown().empty());
}

struct ButtonCase {
    const char* name;
    int id;
    Kind kind;
    const char* text; // a box's text, else ""
};

// GoogleTest finds this by its name and prints the case's name in place of the struct's bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowButton : public MainWindow, public ::testing::WithParamInterface<ButtonCase> {};

// No simulator is connected, so the two buttons that need one must end in the message saying so,
// and the two file buttons in a file prompt. Exactly one prompt is expected, which also catches a
// command that runs twice.
TEST_P(MainWindowButton, RunsItsCommand) {
    const ButtonCase& c = GetParam();
    Click(c.id);
    ASSERT_EQ(trainer_.prompts.Shown().size(), 1u);
    EXPECT_EQ(trainer_.prompts.Shown()[0].kind, c.kind);
    EXPECT_EQ(trainer_.prompts.Shown()[0].text, c.text);
}

// The last argument names each test after its case; GoogleTest wants such names unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Win32, MainWindowButton,
    ::testing::Values(
        ButtonCase{"SetPosition", IDC_SET_POSITION, Kind::MessageBox, "NOT connected with FSX!"},
        ButtonCase{"SetWeather", IDC_SET_WEATHER, Kind::MessageBox, "NOT connected with FSX!"},
        ButtonCase{"LoadMetar", IDC_LOAD_METAR, Kind::OpenFile, ""},
        ButtonCase{"SaveReport", IDC_SAVE_REPORT, Kind::SaveFile, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, ALandingPostedFromAnotherThreadFillsTheListAndTheReportFileInCrLf) {
    // Has to be ticked before the landing arrives, or no report file would be written.
    CheckDlgButton(dialog_, IDC_AUTOMATIC_SAVE, BST_CHECKED);
    const LandingResult landing = SampleLanding();
    // The join blocks the thread that owns the window, so posting must not wait for the window to
    // respond, or both would hang. It also keeps `landing` alive for as long as the other thread
    // uses it.
    std::thread([&landing] { GetLinkNotifier()->PostReportNotice(landing); }).join();
    // Nothing is shown until this thread runs its messages. The grade in the last row is the sign
    // that the list has been filled.
    ASSERT_TRUE(PumpUntil([this] { return ListCell(dialog_, 8, 3) == L"Okay"; }));
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(ListCell(dialog_, row, 1), Wide(landing.rows[row].value)) << row;
        EXPECT_EQ(ListCell(dialog_, row, 3), Wide(landing.rows[row].grade)) << row;
    }
    // Binary mode, so that the carriage returns reach the comparison.
    std::ifstream in(trainer_.folder.File("LandingReport.txt"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string block = BuildReportFileBlock(landing);
    EXPECT_EQ(bytes.str(), platform::files::NativeLineEnds(block));
    // Looks for the pair itself, so the test does not rest on NativeLineEnds alone.
    EXPECT_NE(bytes.str().find("\r\n"), std::string::npos);
    EXPECT_TRUE(trainer_.prompts.Shown().empty());
}

// The About box opens from the button and from the system menu's item, and OK ends it.
TEST_F(MainWindow, AboutOpensFromItsButtonAndFromTheSystemMenu) {
    const std::array<std::pair<UINT, WPARAM>, 2> ways{
        {{WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED)}, {WM_SYSCOMMAND, win32::IDM_ABOUTBOX}}};
    for (const auto& [message, wParam] : ways) {
        std::wstring caption;
        // Must be set up before the message is sent, because SendMessageW does not return until
        // the modal box has closed.
        OnNextDialog([&caption](HWND about) {
            std::array<wchar_t, 64> text{};
            GetWindowTextW(about, text.data(), static_cast<int>(text.size()));
            caption = text.data();
            // Posted and not sent, so the box ends after this handler has returned.
            PostMessageW(about, WM_COMMAND, IDOK, 0);
        });
        SendMessageW(dialog_, message, wParam, 0);
        EXPECT_TRUE(NextDialogHandled()) << message;
        EXPECT_EQ(caption, L"About Vrek 1.6") << message;
    }
}

TEST_F(MainWindow, OkEndsTheWindowAndTheLink) {
    // Shows that the notifier was there to begin with, so its absence after OK means something.
    ASSERT_NE(GetLinkNotifier(), nullptr);
    Click(IDOK);
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_EQ(GetLinkNotifier(), nullptr);
}

TEST(FileDialogFilter, PairsEndEachInANullAndTheListInAnother) {
    using namespace std::string_literals;
    // The s suffix keeps the nulls inside the expected strings; a plain literal would be cut at
    // the first one. A filter ending in "||" and one without a final bar both end in the two nulls
    // that close the list, while an empty filter stays empty.
    const std::pair<const char*, std::wstring> cases[] = {
        {"Metar Files (*.metar)|*.metar|All Files (*.*)|*.*||",
         L"Metar Files (*.metar)\0*.metar\0All Files (*.*)\0*.*\0\0"s},
        {"Text (*.txt)|*.txt", L"Text (*.txt)\0*.txt\0\0"s},
        {"", L""s},
    };
    for (const auto& [filter, expected] : cases) {
        EXPECT_EQ(win32::DialogFilterOf(filter), expected) << filter;
    }
}

} // namespace

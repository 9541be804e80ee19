// The main window's commands as every window layer shares them, driven through a window of
// plain values: what they ask of the window, of the pilot and of the files, and the notices
// that reach the window's thread from the link's.
#include "app/ControlIds.h"
#include "app/Notices.h"
#include "landing/LandingReport.h"
#include "platform/files/File.h"
#include "simlink/LinkState.h"
#include "tests/app/SampleData.h"
#include "tests/app/TrainerState.h"
#include "tests/app/commands/FakeMainWindow.h"
#include "tests/support/ClientFolder.h"
#include "tests/support/LoopbackListener.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

using Kind = PromptRecord::Kind;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class MainCommandsTest : public ::testing::Test {
protected:
    MainCommandsTest() {
        ResetTrainerStateForTest();
        // The link tries a port where nothing listens, and goes on trying until the end.
        folder.PointAt(vrektest::UnusedLoopbackPort());
        folder.Write("r4.csv", kSampleRunwayFile);
        // The values as a window starts with them, shown in its controls.
        window.SetValue(MainValue::Metar, "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
        window.SetValue(MainValue::Airport, "RKSI");
        window.UpdateData(false);
        commands.OnInitDialog();
    }
    ~MainCommandsTest() override { commands.OnDestroy(); }

    // Waits, boundedly, until the link has posted `notice`.
    bool WaitForNotice(int notice) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            const std::vector<int> pending = window.PendingNotices();
            if (std::find(pending.begin(), pending.end(), notice) != pending.end()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    vrektest::ClientFolder folder;
    FakeMainWindow window;
    MainCommands commands{window};
};

TEST_F(MainCommandsTest, StartFillsTheWindowAndTheLinksStatusReachesOnlyTheStatusLine) {
    const std::vector<std::pair<std::string, int>> columns{
        {"Item", 180}, {"Value", 100}, {"Unit", 100}, {"Grade", 100}};
    EXPECT_EQ(window.columns, columns);
    ASSERT_EQ(window.cells.size(), 9u);
    for (std::size_t row = 0; row < 9; ++row) {
        EXPECT_EQ(window.cells[row], (std::vector<std::string>{kReportRowLabels[row].item, "",
                                                               kReportRowLabels[row].unit, ""}));
    }
    EXPECT_EQ(window.checked, (std::set<int>{IDC_PATTERN_4NM}));
    EXPECT_EQ(window.runways, (std::vector<std::string>{"15L", "15R", "33R", "33L"}));
    EXPECT_EQ(window.SelectedRunway(), 0);
    EXPECT_EQ(window.Value(MainValue::ReportPath), "LandingReport.txt");
    EXPECT_TRUE(window.prompts.Shown().empty());

    // The pilot's typing elsewhere stays as it is: a status notice exchanges nothing.
    ASSERT_TRUE(WaitForNotice(kNoticeStatus));
    window.controls[MainValue::Airport] = "RKS";
    const std::size_t exchanges = window.exchanges.size();
    window.DeliverNotices(commands);
    EXPECT_EQ(window.Value(MainValue::Status), "NOT connected with FSX!");
    ASSERT_FALSE(window.shownStatus.empty());
    EXPECT_EQ(window.shownStatus.back(), "NOT connected with FSX!");
    EXPECT_EQ(window.exchanges.size(), exchanges);
    EXPECT_EQ(window.Value(MainValue::Airport), "RKSI");
}

TEST_F(MainCommandsTest, AnAirportTypedInLowerCaseIsLookedUpAndItsBoxKeepsTheTyping) {
    window.controls[MainValue::Airport] = "rkss";
    window.exchanges.clear();
    commands.OnAirportChanged();
    EXPECT_EQ(window.exchanges, (std::vector<bool>{true}));
    EXPECT_EQ(window.Value(MainValue::Airport), "RKSS");
    EXPECT_EQ(window.controls[MainValue::Airport], "rkss");
    EXPECT_EQ(window.runways, (std::vector<std::string>{"14L", "32R", "14R", "32L"}));
}

TEST_F(MainCommandsTest, AGradedLandingPostedFromTheLinkFillsTheListAndTheReportFile) {
    window.Check(IDC_AUTOMATIC_SAVE);
    const LandingResult landing = SampleLanding();
    std::thread([&landing] { GetLinkNotifier()->PostReportNotice(landing); }).join();
    ASSERT_TRUE(WaitForNotice(kNoticeReport));
    window.DeliverNotices(commands);
    for (std::size_t row = 0; row < 9; ++row) {
        EXPECT_EQ(window.cells[row][1], landing.rows[row].value) << row;
        EXPECT_EQ(window.cells[row][3], landing.rows[row].grade) << row;
        EXPECT_EQ(window.cells[row][0], kReportRowLabels[row].item) << row;
    }
    EXPECT_EQ(ReadAll(folder.File("LandingReport.txt")),
              platform::files::NativeLineEnds(BuildReportFileBlock(landing)));
    EXPECT_TRUE(window.prompts.Shown().empty());
}

struct SaveCase {
    const char* name;
    std::optional<std::string> answer; // relative to the working folder; nothing cancels
    bool written;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveReport : public MainCommandsTest, public ::testing::WithParamInterface<SaveCase> {};

// Only a file that took the report becomes the report file; the others leave the old one.
TEST_P(SaveReport, AChosenFileBecomesTheReportFileOnlyOnceItIsWritten) {
    const SaveCase& c = GetParam();
    std::filesystem::create_directory(folder.File("a folder"));
    window.prompts.QueueSaveFile(c.answer);
    commands.OnSaveReport();

    ASSERT_FALSE(window.prompts.Shown().empty());
    const PromptRecord& dialog = window.prompts.Shown().front();
    EXPECT_EQ(dialog.kind, Kind::SaveFile);
    EXPECT_EQ(dialog.options.initialName, "LandingReport.txt");
    EXPECT_EQ(dialog.options.defaultExtension, "txt");
    EXPECT_EQ(window.Value(MainValue::ReportPath),
              c.written ? *c.answer : std::string("LandingReport.txt"));
    if (c.written) {
        EXPECT_EQ(ReadAll(folder.File(*c.answer)),
                  platform::files::NativeLineEnds(BuildReportFileBlock(LandingResult{})));
        EXPECT_EQ(window.prompts.Shown().size(), 1u);
    } else if (c.answer) {
        EXPECT_EQ(window.prompts.BoxTexts(),
                  (std::vector<std::string>{"Cannot write report file! [" + *c.answer + "]"}));
    } else {
        EXPECT_EQ(window.prompts.Shown().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("LandingReport.txt")));
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveReport,
                         ::testing::Values(SaveCase{"cancelled", std::nullopt, false},
                                           SaveCase{"a folder", std::string("a folder"), false},
                                           SaveCase{"a new file", std::string("mine.txt"), true}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(MainCommandsTest, ALoadedMetarIsKeptByteForByteAndWrittenIntoTheControls) {
    const std::string bytes = "KSEA 121853Z 00000KT\r\nRMK\n";
    folder.Write("seattle.metar", bytes);
    window.prompts.QueueOpenFile((folder.Path() / "seattle.metar").string());
    window.exchanges.clear();
    commands.OnLoadMetar();
    EXPECT_EQ(window.Value(MainValue::Metar), bytes);
    EXPECT_EQ(window.exchanges, (std::vector<bool>{false}));
    EXPECT_EQ(window.controls[MainValue::Metar], bytes);

    window.prompts.QueueOpenFile(std::nullopt);
    window.exchanges.clear();
    commands.OnLoadMetar();
    EXPECT_TRUE(window.exchanges.empty());
    EXPECT_EQ(window.Value(MainValue::Metar), bytes);
}

TEST_F(MainCommandsTest, WeatherAndPlacementWithoutTheSimulatorSaySoAndTakeNothing) {
    window.controls[MainValue::Metar] = "KSEA 121853Z";
    window.exchanges.clear();
    commands.OnSetWeather();
    commands.OnSetPosition();
    EXPECT_TRUE(window.exchanges.empty());
    EXPECT_EQ(window.Value(MainValue::Metar), "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
    EXPECT_EQ(window.prompts.BoxTexts(),
              (std::vector<std::string>{"NOT connected with FSX!", "NOT connected with FSX!"}));
    commands.OnAbout();
    EXPECT_EQ(window.aboutShown, 1);
}

} // namespace

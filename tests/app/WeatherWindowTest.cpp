// The weather box: Load fills it from a .metar file, Set! hands its text to the simulator.
#include "tests/app/Latin1Locale.h"
#include "tests/app/TrainerWindowFixture.h"

#include <optional>

namespace {

using apptest::WaitUntil;

TEST_F(TrainerWindowTest, LoadFillsTheMetarBoxAndRefreshesTheOtherBoxes) {
    OpenWindow();
    const std::string file = folder->File("seattle.metar");
    apptest::WriteFile(file, "KSEA 121853Z 16008KT 10SM\nFEW050 12/06 A3001");
    AirportEdit()->setText("rkss");
    dlg->m_comboRunway->setCurrentIndex(3);
    MetarEdit()->setPlainText("typed, not taken in");
    prompts.QueueOpenFile(file);
    Button(IDC_LOAD_METAR)->click();

    ASSERT_EQ(prompts.Shown().size(), 1u);
    const FileDialogOptions& asked = prompts.Shown()[0].options;
    EXPECT_EQ(asked.filter, "Metar Files (*.metar)|*.metar|All Files (*.*)|*.*||");
    EXPECT_EQ(asked.defaultExtension, "metar");
    EXPECT_EQ(asked.initialName, "*.metar");
    EXPECT_EQ(MetarEdit()->toPlainText(), "KSEA 121853Z 16008KT 10SM\nFEW050 12/06 A3001");
    EXPECT_EQ(AirportEdit()->text(), "RKSS");
    EXPECT_EQ(dlg->m_comboRunway->currentIndex(), 3);
}

TEST_F(TrainerWindowTest, ACancelledLoadKeepsTheBox) {
    OpenWindow();
    MetarEdit()->setPlainText("KSEA 121853Z");
    prompts.QueueOpenFile(std::nullopt);
    Button(IDC_LOAD_METAR)->click();
    EXPECT_EQ(MetarEdit()->toPlainText(), "KSEA 121853Z");
}

TEST_F(TrainerWindowTest, SetHandsTheBoxTextToTheSimulatorAsGlobalWeather) {
    OpenConnected();
    MetarEdit()->setPlainText("KSEA 121853Z 16008KT\n10SM FEW050 12/06 A3001");
    const std::size_t from = sim->EventCount();
    Button(IDC_SET_WEATHER)->click();
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Weather Set Complete!"});
    const auto global = WaitForCall("WeatherSetModeGlobal", from);
    const auto observation = WaitForCall("WeatherSetObservation", from);
    ASSERT_TRUE(global && observation);
    EXPECT_LT((*global)["send_id"], (*observation)["send_id"]);
    EXPECT_EQ((*observation)["metar"], "KSEA 121853Z 16008KT\n10SM FEW050 12/06 A3001");
    EXPECT_EQ((*observation)["seconds"], 1);
}

// Not connected, Set! only says so: what stands in the boxes is not taken in, so the next
// refresh still writes the members back (the airport in upper case, as its handler keeps it).
TEST_F(TrainerWindowTest, SetWhileNotConnectedSendsNothingAndTakesNothingIn) {
    OpenWindow();
    AirportEdit()->setText("rkss");
    MetarEdit()->setPlainText("typed, not taken in");
    Button(IDC_SET_WEATHER)->click();
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
    EXPECT_EQ(dlg->m_strAirport, "RKSS");
    EXPECT_EQ(dlg->m_strMetar, "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
    EXPECT_EQ(MetarEdit()->toPlainText(), "typed, not taken in");

    const std::string file = folder->File("calm.metar");
    apptest::WriteFile(file, "GLOB 0000Z 00000KT");
    prompts.QueueOpenFile(file);
    Button(IDC_LOAD_METAR)->click();
    EXPECT_EQ(AirportEdit()->text(), "RKSS");
    EXPECT_EQ(MetarEdit()->toPlainText(), "GLOB 0000Z 00000KT");
}

// A loaded file reaches the simulator byte for byte, line ends and no-break space included,
// although the box shows them as it can; once the pilot edits the box, its text is what goes.
// The bytes are text in the locale's encoding: in a Latin-1 locale 0xC9 is the letter and goes
// back as that byte (the simulator's log writes a byte that is not UTF-8 as U+FFFD).
struct LoadedCase {
    const char* name;
    bool latin1;
    const char* bytes;
    const char* shown;
    const char* typed; // typed at the end of the box after loading; nullptr: nothing
    const char* sent;
};

class LoadedMetar : public TrainerWindowTest, public ::testing::WithParamInterface<LoadedCase> {
protected:
    void SetUp() override {
        if (GetParam().latin1) {
            locale.emplace();
            if (!locale->InForce()) {
                GTEST_SKIP() << "no Latin-1 locale can be built here";
            }
        }
    }
    void TearDown() override { dlg.reset(); } // the link thread ends before the locale goes back

    std::optional<apptest::Latin1Locale> locale;
};

constexpr const char* kLoadedBytes = "RKSI 1200Z 27010KT\r\n9999 FEW030\r15/10\xC2\xA0Q1013\r\n";
constexpr const char* kLatin1Bytes = "LFPG 1200Z 27010KT CAVOK 15/10 Q1013 RMK ORAGE PR\xC9VU";

TEST_P(LoadedMetar, GoesToTheSimulatorAsLoadedUntilThePilotEditsIt) {
    OpenConnected();
    const std::string file = folder->File("incheon.metar");
    apptest::WriteFile(file, GetParam().bytes);
    prompts.QueueOpenFile(file);
    Button(IDC_LOAD_METAR)->click();
    EXPECT_EQ(MetarEdit()->toPlainText(), QString::fromUtf8(GetParam().shown));
    if (GetParam().typed) {
        MetarEdit()->setFocus();
        MetarEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(MetarEdit(), QString::fromUtf8(GetParam().typed));
    }
    for (int press = 0; press < 2; ++press) { // the text stays what it was for the next Set!
        const std::size_t from = sim->EventCount();
        Button(IDC_SET_WEATHER)->click();
        const auto observation = WaitForCall("WeatherSetObservation", from);
        ASSERT_TRUE(observation) << press;
        EXPECT_EQ((*observation)["metar"], GetParam().sent) << press;
    }
    EXPECT_EQ(prompts.BoxTexts(),
              (std::vector<std::string>{"Weather Set Complete!", "Weather Set Complete!"}));
}

INSTANTIATE_TEST_SUITE_P(
    Trainer, LoadedMetar,
    ::testing::Values(
        LoadedCase{"Untouched", false, kLoadedBytes,
                   "RKSI 1200Z 27010KT\n9999 FEW030\n15/10 Q1013\n", nullptr, kLoadedBytes},
        LoadedCase{"Edited", false, kLoadedBytes, "RKSI 1200Z 27010KT\n9999 FEW030\n15/10 Q1013\n",
                   "NOSIG", "RKSI 1200Z 27010KT\n9999 FEW030\n15/10 Q1013\nNOSIG"},
        LoadedCase{"Latin1Untouched", true, kLatin1Bytes,
                   "LFPG 1200Z 27010KT CAVOK 15/10 Q1013 RMK ORAGE PR\u00C9VU", nullptr,
                   "LFPG 1200Z 27010KT CAVOK 15/10 Q1013 RMK ORAGE PR\uFFFDVU"},
        LoadedCase{"Latin1Edited", true, kLatin1Bytes,
                   "LFPG 1200Z 27010KT CAVOK 15/10 Q1013 RMK ORAGE PR\u00C9VU", " \u00C9T\u00C9",
                   "LFPG 1200Z 27010KT CAVOK 15/10 Q1013 RMK ORAGE PR\uFFFDVU \uFFFDT\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

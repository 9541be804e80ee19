// The weather box: Load fills it from a .metar file, Set! hands its text to the simulator.
#include "tests/app/TrainerWindowFixture.h"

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

TEST_F(TrainerWindowTest, SetWhileNotConnectedSendsNothing) {
    OpenWindow();
    Button(IDC_SET_WEATHER)->click();
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
}

} // namespace

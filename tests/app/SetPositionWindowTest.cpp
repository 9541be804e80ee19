// Set! as the pilot presses it: refused while not connected, failed without a runway, and armed
// with the checklist showing the runway's ILS frequency, after which the hot key places the
// aircraft.
#include "approach/Approach.h"
#include "tests/app/TrainerWindowFixture.h"

namespace {

TEST_F(TrainerWindowTest, SetWhileNotConnectedIsRefused) {
    OpenWindow();
    Button(IDC_SET_POSITION)->click();
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
    EXPECT_LT(ReadStartPosition().Altitude, 1.0); // nothing armed
}

TEST_F(TrainerWindowTest, SetWithoutAChosenRunwayFails) {
    OpenConnected();
    dlg->m_comboRunway->setEditText("99X"); // typed over the entry: nothing chosen
    Button(IDC_SET_POSITION)->click();
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Position Set Failed!"});

    AirportEdit()->setText("ZZZZ"); // an empty runway list, after "Cannot find airport!"
    prompts.ClearShown();
    Button(IDC_SET_POSITION)->click();
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Position Set Failed!"});
}

TEST_F(TrainerWindowTest, SetArmsTheChosenStartAndTheHotKeyPlacesTheAircraftThere) {
    OpenConnected();
    dlg->m_comboRunway->setCurrentIndex(2); // 33R
    QTest::mouseClick(Pattern(IDC_PATTERN_8NM), Qt::LeftButton);
    Button(IDC_SET_POSITION)->click();
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].kind, PromptRecord::Kind::Checklist);
    EXPECT_EQ(prompts.Shown()[0].text, "110.30");

    const StartPosition armed = ReadStartPosition();
    EXPECT_EQ(armed.Altitude, 23.0 + 2540.0);
    EXPECT_EQ(armed.Airspeed, 160u);
    EXPECT_NEAR(armed.Heading, 324.8 - 8.0, 1e-9);

    const std::size_t from = sim->EventCount();
    ASSERT_TRUE(sim->PressKey("ctrl+shift+A"));
    const auto placement = WaitForCall("SetDataOnSimObject", from);
    ASSERT_TRUE(placement);
    EXPECT_EQ((*placement)["position"]["Altitude"], armed.Altitude);
    EXPECT_EQ((*placement)["position"]["Latitude"], armed.Latitude);
    EXPECT_EQ((*placement)["position"]["Longitude"], armed.Longitude);
}

TEST_F(TrainerWindowTest, TheChecklistShowsNoFrequencyForARunwayWithoutILS) {
    OpenConnected();
    AirportEdit()->setText("RKSS");
    dlg->m_comboRunway->setCurrentIndex(1); // 32R, whose ILS column is "0"
    Button(IDC_SET_POSITION)->click();
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].kind, PromptRecord::Kind::Checklist);
    EXPECT_EQ(prompts.Shown()[0].text, "");
}

} // namespace

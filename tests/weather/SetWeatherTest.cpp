// The weather Set! against the recording simulator port: the check of the connection, the text
// handed over unchanged, and the box that tells how it went.
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/simport/RecordingSimPort.h"
#include "weather/Weather.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::simport::SimPortCall;

constexpr const char* kMetar = "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992";

class SetWeatherTest : public ::testing::Test {
protected:
    void SetUp() override { platform::simport::InstallSimPort(&simulator); }
    void TearDown() override { platform::simport::InstallSimPort(nullptr); }

    ScriptedPrompts prompts;
    platform::simport::RecordingSimPort simulator;
};

// The text is the window's to give: asked for it only once the command goes ahead.
std::function<std::string()> Counted(int* taken, std::string metar = kMetar) {
    return [taken, metar] {
        ++*taken;
        return metar;
    };
}

TEST_F(SetWeatherTest, RefusesWhileNotConnectedWithoutTakingTheText) {
    simulator.SetConnected(false);
    int taken = 0;
    OnSetWeather(Counted(&taken), prompts);
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
    EXPECT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(simulator.Calls(), std::vector<SimPortCall>{SimPortCall::Connected()})
        << "no weather is set";
}

TEST_F(SetWeatherTest, SetsTheTextUnchangedAndTellsHowItWent) {
    const struct {
        const char* name;
        std::string metar;
        bool succeeds;
        const char* box;
    } cases[] = {
        {"set", kMetar, true, "Weather Set Complete!"},
        {"line breaks go as they are", "RKSI 1200Z 27010KT\r\n9999 FEW030\n15/10 Q1013\n", true,
         "Weather Set Complete!"},
        {"an empty edit sends an empty text", "", true, "Weather Set Complete!"},
        // The link closed the connection after the check, or the simulator refused a call.
        {"refused", kMetar, false, "Weather Set Failed!"},
    };
    for (const auto& c : cases) {
        simulator.ClearCalls();
        simulator.SetWeatherResult(c.succeeds);
        prompts.ClearShown();
        int taken = 0;
        OnSetWeather(Counted(&taken, c.metar), prompts);
        EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{c.box}) << c.name;
        EXPECT_EQ(taken, 1) << c.name;
        EXPECT_EQ(simulator.Calls(), (std::vector<SimPortCall>{SimPortCall::Connected(),
                                                               SimPortCall::Weather(c.metar, 1)}))
            << c.name;
    }
}

} // namespace

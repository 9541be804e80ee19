// The weather Set! against a real vrek-sim: what the simulator receives.
#include "platform/prompts/ScriptedPrompts.h"
#include "simlink/SimLink.h"
#include "tests/approach/SimConnection.h"
#include "weather/Weather.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SetWeatherSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkStateForTest();
        platform::simport::InstallSimPort(&simlink::LinkSimPort());
        ASSERT_TRUE(link.Open());
        MarkConnectionOpen(link.Handle());
    }
    void TearDown() override {
        platform::simport::InstallSimPort(nullptr);
        ResetLinkStateForTest();
    }

    SimConnection link;
    ScriptedPrompts prompts;
};

TEST_F(SetWeatherSimTest, SetsGlobalModeThenTheObservationUnchanged) {
    g_bConnected = true;
    const std::string metars[] = {
        "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992",
        "RKSI 1200Z 27010KT\r\n9999 FEW030\n15/10 Q1013\n", // line breaks go as they are
        "",                                                 // an empty edit sends an empty text
    };
    for (const std::string& metar : metars) {
        prompts.ClearShown();
        OnSetWeather([&metar] { return metar; }, prompts);
        EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Weather Set Complete!"});
        const std::vector<nlohmann::json> calls = link.CallsBeforeFence();
        ASSERT_GE(calls.size(), 2u);
        const nlohmann::json& mode = calls[calls.size() - 2];
        const nlohmann::json& observation = calls.back();
        EXPECT_EQ(mode["op"], "WeatherSetModeGlobal");
        EXPECT_EQ(observation["op"], "WeatherSetObservation");
        EXPECT_EQ(observation["seconds"], 1);
        EXPECT_EQ(observation["metar"], metar);
    }
    EXPECT_EQ(link.CallsBeforeFence().size(), 6u) << "two calls for each Set!, nothing else";
}

TEST_F(SetWeatherSimTest, NotConnectedMakesNoCall) {
    OnSetWeather([] { return std::string("GLOB 0000Z 00000KT 10SM SKC 20/10 A2992"); }, prompts);
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
    EXPECT_TRUE(link.CallsBeforeFence().empty());
}

} // namespace

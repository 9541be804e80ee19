#include "platform/prompts/ScriptedPrompts.h"
#include "simlink/state/LinkState.h"
#include "weather/Weather.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SetWeatherTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLinkStateForTest(); }
    void TearDown() override { ResetLinkStateForTest(); }

    ScriptedPrompts prompts;
};

TEST_F(SetWeatherTest, RefusesWhileNotConnected) {
    OnSetWeather("GLOB 0000Z 00000KT 10SM SKC 20/10 A2992", prompts);
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
    EXPECT_EQ(prompts.Shown().size(), 1u);
}

// The link may have closed the connection after the check, or the library may refuse the call:
// either way the pilot is told the weather was not set.
TEST_F(SetWeatherTest, AFailingCallIsReportedAsFailed) {
    int bogus = 0;
    const struct {
        const char* name;
        bool open;
    } cases[] = {{"connection closed after the check", false},
                 {"connection the library does not know", true}};
    for (const auto& c : cases) {
        ResetLinkStateForTest();
        g_bConnected = true;
        if (c.open) {
            MarkConnectionOpen(&bogus);
        }
        prompts.ClearShown();
        OnSetWeather("GLOB 0000Z 00000KT 10SM SKC 20/10 A2992", prompts);
        EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Weather Set Failed!"}) << c.name;
    }
}

} // namespace

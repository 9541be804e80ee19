#include "platform/prompts/ScriptedPrompts.h"
#include "simlink/state/LinkState.h"
#include "weather/Weather.h"

#include <functional>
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

// The text is the window's to give: asked for it only once the command goes ahead.
std::function<std::string()> Counted(int* taken) {
    return [taken] {
        ++*taken;
        return std::string("GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
    };
}

TEST_F(SetWeatherTest, RefusesWhileNotConnectedWithoutTakingTheText) {
    int taken = 0;
    OnSetWeather(Counted(&taken), prompts);
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
    EXPECT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(taken, 0);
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
        int taken = 0;
        OnSetWeather(Counted(&taken), prompts);
        EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Weather Set Failed!"}) << c.name;
        EXPECT_EQ(taken, 1) << c.name;
    }
}

} // namespace

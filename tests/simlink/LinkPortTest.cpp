// The link's simulator port with no simulator: the window thread's weather call goes through
// the connection guard and fails, never reaching a closed or unknown connection.
#include "simlink/SimLink.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kMetar = "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992";

class LinkPortTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLinkStateForTest(); }
    void TearDown() override { ResetLinkStateForTest(); }

    platform::simport::SimPort& port = simlink::LinkSimPort();
};

TEST_F(LinkPortTest, IsConnectedWhileTheLinkSaysSo) {
    EXPECT_FALSE(port.IsConnected());
    g_bConnected = true;
    EXPECT_TRUE(port.IsConnected());
}

// The link may have closed the connection after the command's check, or the library may refuse
// the call: either way the weather is reported as not set.
TEST_F(LinkPortTest, AWeatherCallThatCannotGoThroughFails) {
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
        EXPECT_FALSE(port.SetGlobalWeather(kMetar, 1)) << c.name;
        port.ShowText("<Vrek Landing Report> END", 45.0f); // nothing to send it on, no crash
    }
}

} // namespace

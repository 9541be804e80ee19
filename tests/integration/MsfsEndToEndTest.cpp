// The same landing against vrek-sim standing in for MSFS 2024, with Simulator=MSFS2024 in the
// trainer's SimConnect.cfg: the trainer speaks protocol 6, Set!, the hot key, the landing, the
// nine rows and the report file are as on FSX, and its text and weather are taken with no
// effect without breaking anything.
#include "tests/integration/PilotLanding.h"

#include <gtest/gtest.h>

namespace {

TEST(MsfsEndToEnd, APilotOnMsfs2024SetsTheStartPressesTheHotKeyAndGetsOneReport) {
    vrektest::FlyOneLandingAsAPilot({"msfs2024", "MSFS2024", true});
}

} // namespace

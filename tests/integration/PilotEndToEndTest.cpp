// As a pilot would do it, under Xvfb, against vrek-sim as FSX (the default) with no Simulator key
// in the trainer's SimConnect.cfg: the landing of tests/integration/PilotLanding.h.
#include "tests/integration/PilotLanding.h"

#include <gtest/gtest.h>

namespace {

TEST(PilotEndToEnd, APilotSetsTheStartPressesTheHotKeyAndGetsOneReport) {
    vrektest::FlyOneLandingAsAPilot({});
}

} // namespace

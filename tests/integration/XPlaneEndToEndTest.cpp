// The same landing flown in the fake X-Plane (the built-in flight model and pilot behind
// X-Plane's UDP data interface) and served by vrek-sim --xplane to the unchanged trainer: Set!,
// the hot key in vrek-sim's window, the placement as PREL, the landing, the nine rows and the
// report file as on FSX, and the report line shown in X-Plane as an alert.
#include "tests/integration/PilotLanding.h"

#include <gtest/gtest.h>

namespace {

TEST(XPlaneEndToEnd, APilotInXPlaneSetsTheStartPressesTheHotKeyAndGetsOneReport) {
    vrektest::PilotRun run;
    run.throughXPlane = true;
    vrektest::FlyOneLandingAsAPilot(run);
}

} // namespace

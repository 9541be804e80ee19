// Each style flown from the trainer's 4NM start, judged by the touchdown truth.
#include "tests/simulator/flight/FlightFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace flight::testing {
namespace {

std::vector<TouchdownTruth> Touchdowns(const FlownLanding& f) {
    std::vector<TouchdownTruth> t;
    for (const SimEvent& e : f.events) {
        if (e.kind == SimEvent::Kind::Touchdown) {
            t.push_back(e.touchdown);
        }
    }
    return t;
}

void Print(const char* name, const FlownLanding& f) {
    for (const TouchdownTruth& t : Touchdowns(f)) {
        std::printf("%s vs %.0f ias %.1f pitch %.2f bank %.2f hdg %.1f trk %.1f off %.1f cdi %.1f "
                    "flare %.0f ft %.0f ms\n",
                    name, t.verticalSpeedFpm, t.airspeedKt, t.pitchDeg, t.bankDeg, t.headingDeg,
                    t.trackDeg, t.centerlineOffsetFt, t.cdi, t.flareDistanceFt, t.flareMs);
    }
    std::printf("%s events %zu maxAfter %.1f stop %.0f/%.0f\n", name, f.events.size(),
                f.maxHeightAfterFirstTouchFt, f.stopAlongFt, f.stopCrossFt);
}

TEST(StyleLanding, Survey) {
    const char* names[] = {"smooth", "firm", "float", "crab", "offset", "bank", "bounce", "goaround"};
    for (const char* n : names) {
        for (const char* metar : {kCalmMetar, kCrosswindMetar}) {
            Print(n, FlyFromStart(*ParsePilotStyle(n), Pattern4NM, metar));
        }
    }
}

} // namespace
} // namespace flight::testing

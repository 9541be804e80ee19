// The distance flown from the 50-ft mark to the touchdown mark.
#include "landing/Landing.h"

#include <gtest/gtest.h>

namespace {

struct FlareCase {
    SpeedMark start;
    SpeedMark touchdown;
    std::int32_t feet;
};

class FlareDistance : public ::testing::TestWithParam<FlareCase> {
protected:
    void SetUp() override { ResetLandingMonitorForTest(); }
};

TEST_P(FlareDistance, FollowsTheMarks) {
    const FlareCase& c = GetParam();
    g_landingMonitor.flareStartMark = c.start;
    g_landingMonitor.touchdownMark = c.touchdown;
    EXPECT_EQ(FlareDistanceFeet(), c.feet);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, FlareDistance,
    ::testing::Values(
        // 127 kt average, 771 thousand ft an hour, 7 s.
        FlareCase{{130, 50'000'000}, {125, 50'007'000}, 1499},
        FlareCase{{130, 86'399'000}, {125, 6000}, 1499}, // across midnight
        FlareCase{{130, -1}, {125, 7000}, -1}, FlareCase{{130, 0}, {125, -1}, -1},
        FlareCase{{130, 1000}, {125, 1000}, 0},
        // Odd sums lose their half knot: (131 + 120) / 2 = 125, 759 thousand ft an hour.
        FlareCase{{131, 0}, {120, 10'000}, 2108},
        // The largest interval whose product still fits 32 bits at 200 kt (factor 1215)...
        FlareCase{{200, 0}, {200, 1'767'476}, 596'523},
        // ...and beyond it, where a 32-bit product would have wrapped.
        FlareCase{{200, 0}, {200, 3'600'000}, 1'215'000},
        FlareCase{{200, 0}, {200, 86'399'999}, 29'159'999},
        // Readings of -1.0 kt are held as 65,535: the distance stays within 32 bits.
        FlareCase{{65535, 0}, {65535, 86'399'999}, 2'147'483'647}));

} // namespace

// The touchdown truth from a made-up run of samples.
#include "simulator/flight/TouchdownWatch.h"

#include <gtest/gtest.h>

namespace simulator::flight {
namespace {

FrameSample Sample(std::int64_t ms, double agl, bool onGround, double gs, double vs = -600.0) {
    FrameSample f;
    f.timeMs = ms;
    f.aircraft.altitude = agl; // over ground at sea level, with no magnetic variation
    f.aircraft.simOnGround = onGround;
    f.aircraft.groundVelocity = gs;
    f.aircraft.verticalSpeed = vs;
    f.aircraft.pitch = -4.5;
    f.aircraft.bank = 1.5;
    f.aircraft.headingTrue = 271.0;
    f.aircraft.groundTrackTrue = 268.0;
    f.aircraft.airspeedIndicated = gs + 5.0;
    f.aircraft.nav[0].cdi = onGround ? -7.0 : 0.0;
    f.centerlineOffsetFt = onGround ? 12.0 : 0.0;
    return f;
}

std::vector<SimEvent> Watch(const std::vector<FrameSample>& samples) {
    TouchdownWatch w;
    std::vector<SimEvent> events;
    for (const FrameSample& f : samples) {
        w.Observe(f, events);
    }
    return events;
}

TEST(TouchdownWatch, TruthOfTheLastAirborneSampleAndTheFlare) {
    std::vector<SimEvent> e = Watch({
        Sample(0, 400.0, false, 140.0),
        Sample(1000, 51.0, false, 132.0),
        Sample(2000, 50.9, false, 130.0), // truncates to 50: the flare starts here
        Sample(8000, 5.5, false, 126.0, -140.4),
        Sample(9000, 5.0, true, 124.0),
        Sample(30000, 5.0, true, 0.9),
        Sample(31000, 5.0, true, 0.0),
    });
    ASSERT_EQ(e.size(), 2u);
    ASSERT_EQ(e[0].kind, SimEvent::Kind::Touchdown);
    const TouchdownTruth& t = e[0].touchdown;
    EXPECT_DOUBLE_EQ(t.verticalSpeedFpm, 140.4);
    EXPECT_DOUBLE_EQ(t.airspeedKt, 131.0);
    EXPECT_DOUBLE_EQ(t.pitchDeg, 4.5);
    EXPECT_DOUBLE_EQ(t.bankDeg, 1.5);
    EXPECT_DOUBLE_EQ(t.headingDeg, 271.0);
    EXPECT_DOUBLE_EQ(t.trackDeg, 268.0);
    EXPECT_DOUBLE_EQ(t.centerlineOffsetFt, 12.0);
    EXPECT_DOUBLE_EQ(t.cdi, -7.0);
    EXPECT_DOUBLE_EQ(t.flareMs, 7000.0);
    EXPECT_NEAR(t.flareDistanceFt, 127.0 * 6076.12 / 3600.0 * 7.0, 1e-6);
    EXPECT_EQ(e[1].kind, SimEvent::Kind::Stopped);
}

TEST(TouchdownWatch, ABounceIsASecondTouchdownAndOneStop) {
    std::vector<SimEvent> e = Watch({
        Sample(0, 400.0, false, 140.0),
        Sample(1000, 40.0, false, 130.0),
        Sample(5000, 5.0, true, 128.0),
        Sample(6000, 18.0, false, 127.0, 200.0),
        Sample(9000, 5.0, true, 120.0),
        Sample(40000, 5.0, true, 0.0),
    });
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, SimEvent::Kind::Touchdown);
    EXPECT_EQ(e[1].kind, SimEvent::Kind::Touchdown);
    EXPECT_DOUBLE_EQ(e[1].touchdown.verticalSpeedFpm, -200.0); // climbing at the last sample
    EXPECT_DOUBLE_EQ(e[1].touchdown.flareMs, 8000.0);          // from the same 50-ft mark
    EXPECT_EQ(e[2].kind, SimEvent::Kind::Stopped);
}

TEST(TouchdownWatch, NoFiftyFootSampleMeansNoFlare) {
    std::vector<SimEvent> e = Watch({
        Sample(0, 400.0, false, 140.0),
        Sample(1000, 60.0, false, 130.0),
        Sample(2000, 5.0, true, 128.0),
    });
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].touchdown.flareDistanceFt, -1.0);
    EXPECT_EQ(e[0].touchdown.flareMs, -1.0);
}

TEST(TouchdownWatch, StandingOnTheGroundFromTheStartIsNoTouchdown) {
    EXPECT_TRUE(Watch({Sample(0, 5.0, true, 0.0), Sample(1000, 5.0, true, 0.0)}).empty());
}

} // namespace
} // namespace simulator::flight

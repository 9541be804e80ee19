// The variables follow the simulator's conventions and agree with one another.
#include "simulator/flight/Units.h"
#include "tests/simulator/flight/FlightFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

const FrameSample& FirstBelow(const FlownLanding& f, double aglFt) {
    for (const FrameSample& s : f.frames) {
        if (s.vars.altAboveGroundFt < aglFt) {
            return s;
        }
    }
    return f.frames.back();
}

TEST(Conventions, ACrosswindMakesHeadingAndTrackDiffer) {
    // 12 kt from the left of runway 36 at about 140 kt: the nose points about 5 degrees into it.
    FlownLanding f = FlyFromStart(PilotStyle::Crab, Pattern4NM, kCrosswindMetar);
    const SimVariables& v = FirstBelow(f, 500.0).vars;
    EXPECT_NEAR(v.groundTrackMagneticDeg, 8.0, 0.5); // true 360 with variation -8
    double crab = std::remainder(v.headingMagneticDeg - v.groundTrackMagneticDeg, 360.0);
    EXPECT_NEAR(crab, -Degrees(std::asin(12.0 / v.airspeedTrueKt)), 0.5);
    EXPECT_NEAR(v.headingTrueDeg, Wrap360(v.headingMagneticDeg - 8.0), 1e-9);
    // Ground speed is the sum of the air's motion and the wind's.
    double along = v.airspeedTrueKt * std::cos(Radians(crab));
    EXPECT_NEAR(v.groundVelocityKt, along, 0.5);
}

TEST(Conventions, SignsAndUnitsOfTheServedVariables) {
    FlownLanding f = FlyFromStart(PilotStyle::Smooth, Pattern12NMLeft, kCalmMetar);
    // Joining the centre line from the left start means turning left: bank positive.
    double largestBank = 0.0;
    for (const FrameSample& s : f.frames) {
        largestBank =
            std::fabs(s.vars.bankDeg) > std::fabs(largestBank) ? s.vars.bankDeg : largestBank;
    }
    EXPECT_GT(largestBank, 10.0);
    // In the flare the nose is up: the pitch variable is negative.
    EXPECT_LT(FirstBelow(f, 12.0).vars.pitchDeg, -1.0);
    // Vertical speed in feet per minute agrees with the altitude from frame to frame.
    const FrameSample* prev = nullptr;
    for (const FrameSample& s : f.frames) {
        if (prev != nullptr && s.vars.simOnGround == 0.0 && s.timeMs > 60000) {
            double fpm = (s.vars.altitudeFt - prev->vars.altitudeFt) * 3600.0;
            ASSERT_NEAR(fpm, s.vars.verticalSpeedFpm, 1.0);
        }
        prev = &s;
    }
    // Standing on its wheels: a few feet above the ground, on the ground, not moving up.
    const SimVariables& end = f.frames.back().vars;
    EXPECT_EQ(end.simOnGround, 1.0);
    EXPECT_EQ(end.altAboveGroundFt, 5.0);
    EXPECT_EQ(end.altitudeFt, 25.0);
    EXPECT_EQ(end.verticalSpeedFpm, 0.0);
    EXPECT_LT(end.groundVelocityKt, 1.0);
}

TEST(Conventions, TheLocalizerOnlyOnTheApproachOfTheIlsRunway) {
    FlownLanding to36 = FlyFromStart(PilotStyle::Smooth, Pattern4NM, kCalmMetar, 1, 0);
    FlownLanding to18 = FlyFromStart(PilotStyle::Smooth, Pattern4NM, kCalmMetar, 1, 1);
    EXPECT_EQ(to36.frames.front().vars.navHasLocalizer, 1.0);
    EXPECT_EQ(to18.frames.front().vars.navHasLocalizer, 0.0);
    EXPECT_EQ(to18.frames.front().vars.navCdi, 0.0);
    EXPECT_EQ(to18.events.size(), 2u); // it lands there all the same
}

TEST(Conventions, PlacementTakesTheSimulatorsSignsAndIndicatedAirspeed) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Manual);
    sim.SetWeather("TEST 0000Z 00000KT 10SM SKC 35/10 A2992");
    InitialPosition p{37.0, 127.1, 3020.0, -3.0, 10.0, 90.0, false, 180.0, false};
    sim.Place(p);
    const SimVariables& v = sim.Variables();
    EXPECT_NEAR(v.pitchDeg, -3.0, 1e-9);
    EXPECT_NEAR(v.bankDeg, 10.0, 1e-9);
    EXPECT_NEAR(v.headingTrueDeg, 90.0, 1e-9);
    EXPECT_NEAR(v.headingMagneticDeg, 98.0, 1e-9);
    EXPECT_NEAR(v.airspeedIndicatedKt, 180.0, 1e-6);
    EXPECT_GT(v.airspeedTrueKt, 190.0); // hot and high
    EXPECT_EQ(v.altAboveGroundFt, 3000.0);
    EXPECT_EQ(v.simOnGround, 0.0);
}

TEST(Conventions, AnAircraftPlacedBelowTheGroundIsOnIt) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Smooth);
    InitialPosition p{37.0, 127.0, -100.0, 0.0, 0.0, 0.0, false, 0, false};
    sim.Place(p);
    EXPECT_EQ(sim.Variables().simOnGround, 1.0);
    EXPECT_EQ(sim.Variables().altAboveGroundFt, 5.0);
    sim.Step();
    EXPECT_EQ(sim.Variables().altitudeFt, 25.0);
    EXPECT_TRUE(sim.TakeEvents().empty()); // placed there: no touchdown
}

} // namespace
} // namespace simulator::flight::testing

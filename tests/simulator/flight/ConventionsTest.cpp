// The variables follow the simulator's conventions and agree with one another.
#include "simulator/UnitFactors.h"
#include "tests/simulator/flight/FlightFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

const FrameSample& FirstBelow(const FlownLanding& f, double aglFt) {
    for (const FrameSample& s : f.frames) {
        if (HeightAboveGround(s.aircraft) < aglFt) {
            return s;
        }
    }
    return f.frames.back();
}

TEST(Conventions, ACrosswindMakesHeadingAndTrackDiffer) {
    // 12 kt from the left of runway 36 at about 140 kt: the nose points about 5 degrees into it.
    FlownLanding f = FlyFromStart(PilotStyle::Crab, Pattern4NM, kCrosswindMetar);
    const ServedAircraft& v = FirstBelow(f, 500.0).aircraft;
    EXPECT_NEAR(MagneticTrack(v), 8.0, 0.5); // true 360 with variation -8
    double crab = std::remainder(MagneticHeading(v) - MagneticTrack(v), 360.0);
    EXPECT_NEAR(crab, -Degrees(std::asin(12.0 / v.airspeedTrue)), 0.5);
    EXPECT_NEAR(v.headingTrue, Wrap360(MagneticHeading(v) - 8.0), 1e-9);
    // Ground speed is the sum of the air's motion and the wind's.
    double along = v.airspeedTrue * std::cos(Radians(crab));
    EXPECT_NEAR(v.groundVelocity, along, 0.5);
}

TEST(Conventions, SignsAndUnitsOfTheServedVariables) {
    FlownLanding f = FlyFromStart(PilotStyle::Smooth, Pattern12NMLeft, kCalmMetar);
    // Joining the centre line from the left start means turning left: bank positive.
    double largestBank = 0.0;
    for (const FrameSample& s : f.frames) {
        largestBank =
            std::fabs(s.aircraft.bank) > std::fabs(largestBank) ? s.aircraft.bank : largestBank;
    }
    EXPECT_GT(largestBank, 10.0);
    // In the flare the nose is up: the pitch variable is negative.
    EXPECT_LT(FirstBelow(f, 12.0).aircraft.pitch, -1.0);
    // Vertical speed in feet per minute agrees with the altitude from frame to frame.
    const FrameSample* prev = nullptr;
    for (const FrameSample& s : f.frames) {
        if (prev != nullptr && !s.aircraft.simOnGround && s.timeMs > 60000) {
            double fpm = (s.aircraft.altitude - prev->aircraft.altitude) * 3600.0;
            ASSERT_NEAR(fpm, s.aircraft.verticalSpeed, 1.0);
        }
        prev = &s;
    }
    // Standing on its wheels: a few feet above the ground, on the ground, not moving up.
    const ServedAircraft& end = f.frames.back().aircraft;
    EXPECT_TRUE(end.simOnGround);
    EXPECT_EQ(HeightAboveGround(end), 5.0);
    EXPECT_EQ(end.altitude, 25.0);
    EXPECT_EQ(end.verticalSpeed, 0.0);
    EXPECT_LT(end.groundVelocity, 1.0);
}

TEST(Conventions, TheLocalizerOnlyOnTheApproachOfTheIlsRunway) {
    FlownLanding to36 = FlyFromStart(PilotStyle::Smooth, Pattern4NM, kCalmMetar, 1, 0);
    FlownLanding to18 = FlyFromStart(PilotStyle::Smooth, Pattern4NM, kCalmMetar, 1, 1);
    EXPECT_TRUE(to36.frames.front().aircraft.nav[0].hasLocalizer);
    EXPECT_FALSE(to18.frames.front().aircraft.nav[0].hasLocalizer);
    EXPECT_EQ(to18.frames.front().aircraft.nav[0].cdi, 0.0);
    EXPECT_EQ(to18.events.size(), 2u); // it lands there all the same
}

TEST(Conventions, PlacementTakesTheSimulatorsSignsAndIndicatedAirspeed) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Manual);
    sim.SetWeather("TEST 0000Z 00000KT 10SM SKC 35/10 A2992");
    InitialPosition p{37.0, 127.1, 3020.0, -3.0, 10.0, 90.0, false, 180.0, false};
    sim.Place(p);
    const ServedAircraft v = Served(sim);
    EXPECT_NEAR(v.pitch, -3.0, 1e-9);
    EXPECT_NEAR(v.bank, 10.0, 1e-9);
    EXPECT_NEAR(v.headingTrue, 90.0, 1e-9);
    EXPECT_NEAR(MagneticHeading(v), 98.0, 1e-9);
    EXPECT_NEAR(v.airspeedIndicated, 180.0, 1e-6);
    EXPECT_GT(v.airspeedTrue, 190.0); // hot and high
    EXPECT_EQ(HeightAboveGround(v), 3000.0);
    EXPECT_FALSE(v.simOnGround);
}

TEST(Conventions, AnAircraftPlacedBelowTheGroundIsOnIt) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Smooth);
    InitialPosition p{37.0, 127.0, -100.0, 0.0, 0.0, 0.0, false, 0, false};
    sim.Place(p);
    EXPECT_TRUE(Served(sim).simOnGround);
    EXPECT_EQ(HeightAboveGround(Served(sim)), 5.0);
    sim.Step();
    EXPECT_EQ(Served(sim).altitude, 25.0);
    EXPECT_TRUE(sim.TakeEvents().empty()); // placed there: no touchdown
}

} // namespace
} // namespace simulator::flight::testing

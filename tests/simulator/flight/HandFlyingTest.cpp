// The hand style: what each control does to the flight model, the controls a placement leaves,
// and a scripted pilot flying by hand from the trainer's 4NM start to a stop on the runway.
#include "simulator/UnitFactors.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/simulator/flight/HandScript.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

constexpr double kRunwayLengthFt = 3000.0 / 0.3048;

InitialPosition FourMileStart() {
    StartPosition start = *StartPositionFor(FixtureRecord(0), Pattern4NM);
    return {
        start.Latitude, start.Longitude, start.Altitude,      start.Pitch,
        start.Bank,     start.Heading,   start.OnGround != 0, static_cast<double>(start.Airspeed)};
}

void Fly(Simulation& sim, double seconds) {
    for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
        sim.Step();
    }
}

TEST(HandFlying, APlacementLeavesTheControlsHoldingTheAircraftAsPlaced) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Hand);
    sim.SetWeather(kCalmMetar);
    sim.Place(FourMileStart());
    const double placedPitchDeg = sim.Aircraft().pitchDeg;
    EXPECT_NEAR(placedPitchDeg, -2.0, 1.0); // trimmed near the 2 degrees nose down written
    const HandControls& h = sim.Hand();
    EXPECT_NEAR(h.elevator, placedPitchDeg / kPitchPerElevatorDeg, 1e-9);
    EXPECT_EQ(h.aileron, 0.0);
    EXPECT_EQ(h.flaps, kFullFlaps);
    EXPECT_NEAR(h.throttle, sim.Aircraft().thrust, 1e-9);
    Fly(sim, 5.0);
    EXPECT_NEAR(Served(sim).pitch, -placedPitchDeg, 1e-6);
    EXPECT_NEAR(Served(sim).bank, 0.0, 1e-9);
    EXPECT_FALSE(sim.Aircraft().onGround);
}

// Hands off from each trainer start, the aircraft flies down the approach path at the speed it
// was placed with: nothing drifts while the pilot finds the keys.
TEST(HandFlying, HandsOffTheTrimmedStartHoldsItsSpeedAndDescentForTwentySeconds) {
    const double pathDeg = 3.0;
    for (ApproachPattern pattern :
         {Pattern4NM, Pattern8NM, Pattern12NM, Pattern12NMLeft, Pattern12NMRight}) {
        SCOPED_TRACE(PatternName(pattern));
        StartPosition start = *StartPositionFor(FixtureRecord(0), pattern);
        Simulation sim(FixtureScenery(), 1, PilotStyle::Hand);
        sim.SetWeather(kCalmMetar);
        sim.Place(AtStart(start));
        const double placedPitch = Served(sim).pitch;
        double worstSpeedKt = 0.0;
        double worstDescentFpm = 0.0;
        double worstPitchDeg = 0.0;
        for (int i = 0; i < 20 * kFramesPerSecond; ++i) {
            sim.Step();
            ServedAircraft a = Served(sim);
            double pathFpm =
                -a.airspeedTrue * kMpsPerKnot * std::sin(Radians(pathDeg)) / kMpsPerFpm;
            worstSpeedKt = std::max(worstSpeedKt, std::fabs(a.airspeedIndicated - start.Airspeed));
            worstDescentFpm = std::max(worstDescentFpm, std::fabs(a.verticalSpeed - pathFpm));
            worstPitchDeg = std::max(worstPitchDeg, std::fabs(a.pitch - placedPitch));
        }
        EXPECT_LT(worstSpeedKt, 2.0);
        EXPECT_LT(worstDescentFpm, 50.0);
        EXPECT_LT(worstPitchDeg, 0.1);
        EXPECT_FALSE(sim.Aircraft().onGround);
    }
}

TEST(HandFlying, TakingOverFromTheAutomaticPilotKeepsTheAircraftAsItIs) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Smooth);
    sim.SetWeather(kCalmMetar);
    sim.Place(FourMileStart());
    Fly(sim, 30.0);
    AircraftState before = sim.Aircraft();
    sim.SetPilotStyle(PilotStyle::Hand);
    EXPECT_NEAR(sim.Hand().elevator * kPitchPerElevatorDeg, before.pitchDeg, 1e-9);
    EXPECT_NEAR(sim.Hand().throttle, before.thrust, 1e-9);
    Fly(sim, 2.0);
    EXPECT_NEAR(sim.Aircraft().pitchDeg, before.pitchDeg, 1e-6);
    EXPECT_NEAR(sim.Aircraft().verticalSpeedMps, before.verticalSpeedMps, 1.0);
}

struct ControlCase {
    const char* name;
    HandInput input;
    double seconds;
    // The aircraft flown with the input against the same flight without it.
    std::function<void(const AircraftState& moved, const AircraftState& base)> check;
};

const ControlCase kControls[] = {
    {"elevator back sets the pitch",
     {HandAxis::Elevator, 0.3},
     5.0,
     [](const AircraftState& m, const AircraftState&) { EXPECT_NEAR(m.pitchDeg, 4.5, 0.01); }},
    {"elevator forward lowers the nose",
     {HandAxis::Elevator, -0.5},
     5.0,
     [](const AircraftState& m, const AircraftState&) { EXPECT_NEAR(m.pitchDeg, -7.5, 0.01); }},
    {"aileron right banks right and turns",
     {HandAxis::Aileron, 0.5},
     10.0,
     [](const AircraftState& m, const AircraftState& b) {
         EXPECT_NEAR(m.bankDeg, 15.0, 0.01);
         EXPECT_GT(Wrap180(m.headingDeg - b.headingDeg), 10.0);
     }},
    {"full power speeds it up",
     {HandAxis::Throttle, 1.0},
     10.0,
     [](const AircraftState& m, const AircraftState& b) {
         EXPECT_NEAR(m.thrust, 1.0, 1e-3);
         EXPECT_GT(m.trueAirspeedMps, b.trueAirspeedMps + 5.0);
     }},
    {"flaps up take lift away",
     {HandAxis::Flaps, 0.0},
     12.0,
     [](const AircraftState& m, const AircraftState& b) {
         EXPECT_NEAR(m.flaps, 0.0, 1e-9);
         EXPECT_LT(m.verticalSpeedMps, b.verticalSpeedMps - 2.0); // the same pitch sinks faster
     }},
    {"one detent up is a third of the travel",
     {HandAxis::Flaps, -1.0, true},
     12.0,
     [](const AircraftState& m, const AircraftState&) { EXPECT_NEAR(m.flaps, 2.0 / 3.0, 1e-9); }},
};

TEST(HandFlying, EachControlMovesWhatItDrives) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        Simulation base(FixtureScenery(), 1, PilotStyle::Hand);
        Simulation moved(FixtureScenery(), 1, PilotStyle::Hand);
        for (Simulation* sim : {&base, &moved}) {
            sim->SetWeather(kCalmMetar);
            sim->Place(FourMileStart());
        }
        moved.SetHandControls(Applied(moved.Hand(), c.input));
        Fly(base, c.seconds);
        Fly(moved, c.seconds);
        c.check(moved.Aircraft(), base.Aircraft());
    }
}

TEST(HandFlying, TheControlsStayWithinTheirTravel) {
    HandControls h;
    h = Applied(h, {HandAxis::Elevator, 0.7, true});
    h = Applied(h, {HandAxis::Elevator, 0.7, true});
    EXPECT_EQ(h.elevator, 1.0);
    h = Applied(h, {HandAxis::Aileron, -3.0});
    EXPECT_EQ(h.aileron, -1.0);
    h = Applied(h, {HandAxis::Throttle, -0.5, true});
    EXPECT_EQ(h.throttle, 0.0);
    h = Applied(h, {HandAxis::Flaps, 1.0, true});
    EXPECT_EQ(h.flaps, kFullFlaps);
    h = Applied(h, {HandAxis::Brakes, 2.0});
    EXPECT_EQ(h.brakes, 1.0);
}

TEST(HandFlying, AScriptedPilotLandsByHandAndStopsOnTheRunway) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Hand);
    sim.SetWeather(kCalmMetar);
    sim.Place(FourMileStart());
    HandScript script;
    std::vector<SimEvent> events;
    bool stopped = false;
    for (int i = 0; i < 400 * kFramesPerSecond && !stopped; ++i) {
        sim.SetHandControls(script.Next(Served(sim)));
        sim.Step();
        for (const SimEvent& e : sim.TakeEvents()) {
            stopped = stopped || e.kind == SimEvent::Kind::Stopped;
            events.push_back(e);
        }
    }
    ASSERT_TRUE(stopped);
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.front().kind, SimEvent::Kind::Touchdown);
    const TouchdownTruth& t = events.front().touchdown;
    EXPECT_GT(t.verticalSpeedFpm, 50.0);
    EXPECT_LT(t.verticalSpeedFpm, 400.0);
    EXPECT_GT(t.airspeedKt, 110.0);
    EXPECT_LT(t.airspeedKt, 150.0);
    EXPECT_GT(t.flareDistanceFt, 300.0);
    EXPECT_LT(t.flareDistanceFt, 3000.0);
    EXPECT_LT(std::fabs(t.centerlineOffsetFt), 10.0);
    const Threshold& runway = sim.World().Thresholds().at(1);
    world::RunwayOffset view = OffsetOf(runway, sim.Aircraft().position);
    EXPECT_GT(view.alongM / kMetresPerFoot, 0.0);
    EXPECT_LT(view.alongM / kMetresPerFoot, kRunwayLengthFt);
    EXPECT_TRUE(sim.Aircraft().spoilers);
}

} // namespace
} // namespace simulator::flight::testing

// The FlightGear pilot's line on the approach, against a light single's sideways motion: its
// ailerons roll it, a steady roll (the propeller's torque, as the c172p has) works against them,
// and the bank turns its track. Each style must settle on its own line, with no offset left by
// the roll it holds off.
#include "simulator/flightgear/Pilot.h"

#include "simulator/world/Geo.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using simulator::flightgear::FgPilotPhase;
using simulator::flightgear::FlightGearPilot;
using simulator::flightgear::StreamSample;
using simulator::world::PilotStyle;

constexpr double kCourseDeg = 90.0;
constexpr double kSpeedKt = 62.0;
constexpr double kMps = kSpeedKt * 0.514444;
constexpr double kDegPerRad = 57.29577951308232;

simulator::world::Threshold Runway() {
    simulator::world::Threshold t;
    t.airport = "PHNL";
    t.record.elevation = 13;
    t.position = {21.325247, -157.940290};
    t.trueHeadingDeg = kCourseDeg;
    t.hasIls = true;
    t.lengthM = 3400.0;
    return t;
}

struct SidewaysModel {
    double torque;           // the aileron that holds the wings level, right positive
    double alongM = -9000.0; // from the threshold along the course
    double crossM = 0.0;     // right of the centre line
    double trackDeg = kCourseDeg;
    double bankDeg = 0.0; // right wing down positive
    double timeS = 0.0;

    void Step(double aileron, double dt) {
        bankDeg = std::clamp(bankDeg + 25.0 * (aileron - torque) * dt, -45.0, 45.0);
        trackDeg += 9.81 * std::tan(bankDeg / kDegPerRad) / kMps * kDegPerRad * dt;
        const double across = (trackDeg - kCourseDeg) / kDegPerRad;
        alongM += kMps * std::cos(across) * dt;
        crossM += kMps * std::sin(across) * dt;
        timeS += dt;
    }

    StreamSample Sample(const simulator::world::Threshold& runway) const {
        StreamSample s;
        const double c = kCourseDeg / kDegPerRad;
        const auto at =
            simulator::world::MoveBy(runway.position, alongM * std::sin(c) + crossM * std::cos(c),
                                     alongM * std::cos(c) - crossM * std::sin(c));
        s.simTimeSec = timeS;
        s.latitudeDeg = at.latitudeDeg;
        s.longitudeDeg = at.longitudeDeg;
        s.altitudeFt = 1013.0;
        s.altitudeAglFt = 1000.0;
        s.rollDeg = bankDeg;
        s.headingTrueDeg = trackDeg;
        s.headingMagneticDeg = trackDeg - 9.5;
        s.trackMagneticDeg = trackDeg - 9.5;
        s.groundspeedKt = kSpeedKt;
        s.calibratedAirspeedKt = kSpeedKt;
        return s;
    }
};

struct LineCase {
    PilotStyle style;
    double torque;
    double lineM; // right of the centre line
};

TEST(FlightGearPilot, EachStyleSettlesOnItsLineWhateverRollItHoldsOff) {
    const LineCase cases[] = {
        {PilotStyle::Smooth, 0.0, 0.0},   {PilotStyle::Smooth, 0.05, 0.0},
        {PilotStyle::Smooth, -0.05, 0.0}, {PilotStyle::Firm, 0.05, 0.0},
        {PilotStyle::Offset, 0.05, 20.0}, {PilotStyle::Offset, -0.05, 20.0},
    };
    const simulator::world::Threshold runway = Runway();
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(simulator::world::PilotStyleName(c.style)) + " torque " +
                     std::to_string(c.torque));
        FlightGearPilot pilot(c.style);
        SidewaysModel model{c.torque};
        pilot.Engage(&runway, {model.Sample(runway).latitudeDeg, model.Sample(runway).longitudeDeg},
                     kCourseDeg);
        double worstLateM = 0.0;
        for (int frame = 0; frame < 200 * 60; ++frame) {
            const auto controls = pilot.Fly(model.Sample(runway));
            ASSERT_TRUE(controls);
            model.Step(controls->aileron, 1.0 / 120.0);
            model.Step(controls->aileron, 1.0 / 120.0);
            if (frame >= 170 * 60) { // the last half minute, as over the runway's approach
                worstLateM = std::max(worstLateM, std::fabs(model.crossM - c.lineM));
            }
        }
        EXPECT_EQ(pilot.Phase(), FgPilotPhase::Approach);
        EXPECT_LT(worstLateM, 1.0);
    }
}

} // namespace

// The FlightGear pilot's line on the approach, against a light single's sideways motion: its
// ailerons roll it, a steady roll (the propeller's torque, as the c172p has) works against them,
// and the bank turns its track. Each style must settle on its own line, with no offset left by
// the roll it holds off. Down the line, each style's touchdown against a light single's flare
// lands in the grades the style is for.
#include "simulator/flightgear/Pilot.h"

#include "simulator/world/Geo.h"
#include "tests/simulator/flightgear/LightSingle.h"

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
    t.airport = {{'P', 'H', 'N', 'L'}};
    t.elevation = 13;
    t.position = {21.325247, -157.940290};
    t.trueHeadingDeg = kCourseDeg;
    t.texts = "08L\0"
              "110.50";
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

// What the trainer grades of a landing, measured as it measures: the sink of the last sample
// in the air, the distance from 50 ft to the touchdown that stayed down at the mean of the two
// ground speeds, and the times the wheels left the runway again.
struct Touchdown {
    double sinkFpm = -1.0;
    double pitchDeg = 0.0;
    double airspeedKt = 0.0;
    bool mainWheelsFirst = false;
    double flareFt = -1.0;
    int bounces = 0;
    double bounceFt = 0.0; // the main wheels' highest after the first touch
};

class TouchdownWatch {
public:
    void See(const StreamSample& s, double mainWheelFt) {
        const bool onGround = s.wow[0] || s.wow[1] || s.wow[2];
        if (startS_ < 0.0 && s.altitudeAglFt < 51.0) {
            startS_ = s.simTimeSec;
            startKt_ = s.groundspeedKt;
        }
        if (onGround && !touched_) {
            t_.mainWheelsFirst = s.wow[1] && !s.wow[0];
            t_.pitchDeg = s.pitchDeg;
            t_.airspeedKt = s.calibratedAirspeedKt;
        }
        if (onGround && airborne_) {
            downS_ = s.simTimeSec;
            downKt_ = s.groundspeedKt;
        }
        t_.bounces += touched_ && !onGround && !airborne_ ? 1 : 0;
        t_.bounceFt = touched_ ? std::max(t_.bounceFt, mainWheelFt) : 0.0;
        touched_ = touched_ || onGround;
        airborne_ = !onGround;
        t_.sinkFpm = touched_ ? t_.sinkFpm : -s.verticalSpeedFps * 60.0;
    }
    Touchdown Result() const {
        Touchdown t = t_;
        if (startS_ >= 0.0 && downS_ >= 0.0) {
            t.flareFt = (downS_ - startS_) * (startKt_ + downKt_) / 2.0 * 1.68781;
        }
        return t;
    }

private:
    Touchdown t_;
    double startS_ = -1.0, startKt_ = 0.0, downS_ = -1.0, downKt_ = 0.0;
    bool touched_ = false, airborne_ = true;
};

// From 1.5 km out on the glide path to a stop, the pilot's controls held over a 60 Hz frame.
Touchdown Land(PilotStyle style) {
    const simulator::world::Threshold runway = Runway();
    FlightGearPilot pilot(style);
    fgtest::LightSingle model = fgtest::LightSingle::OnApproach(-1500.0, kSpeedKt);
    StreamSample s = model.Sample(runway);
    pilot.Engage(&runway, {s.latitudeDeg, s.longitudeDeg}, kCourseDeg);
    TouchdownWatch watch;
    for (int frame = 0; frame < 240 * 60 && pilot.Phase() != FgPilotPhase::Stopped; ++frame) {
        watch.See(s, model.MainWheelFt());
        const auto controls = pilot.Fly(s);
        if (!controls) {
            break;
        }
        model.Step(*controls, 1.0 / 120.0);
        model.Step(*controls, 1.0 / 120.0);
        s = model.Sample(runway);
    }
    EXPECT_EQ(pilot.Phase(), FgPilotPhase::Stopped);
    return watch.Result();
}

struct TouchdownCase {
    PilotStyle style;
    double sinkLoFpm, sinkHiFpm; // the trainer's sink grades end at 350 ft/min
    double flareLoFt, flareHiFt; // its Flare Distance grades span 500 to 3,200 ft
    int bounces;
    double bounceLoFt; // the main wheels at least this high in the bounce
};

TEST(FlightGearPilot, EachStyleLandsOnItsMainWheelsInTheGradesItIsFor) {
    const TouchdownCase cases[] = {
        {PilotStyle::Smooth, 0.0, 350.0, 500.0, 3200.0, 0, 0.0},
        {PilotStyle::Firm, 351.0, 1000.0, 0.0, 3200.0, 0, 0.0},
        {PilotStyle::Float, 0.0, 350.0, 3201.0, 9000.0, 0, 0.0},
        {PilotStyle::Bounce, 0.0, 350.0, 500.0, 3200.0, 1, 5.0},
    };
    for (const TouchdownCase& c : cases) {
        SCOPED_TRACE(simulator::world::PilotStyleName(c.style));
        const Touchdown t = Land(c.style);
        SCOPED_TRACE(testing::Message()
                     << "sink " << t.sinkFpm << " ft/min, pitch " << t.pitchDeg << ", "
                     << t.airspeedKt << " kt, flare " << t.flareFt << " ft, " << t.bounces
                     << " bounce(s) to " << t.bounceFt << " ft");
        EXPECT_TRUE(t.mainWheelsFirst) << "pitch " << t.pitchDeg;
        EXPECT_GE(t.sinkFpm, c.sinkLoFpm);
        EXPECT_LE(t.sinkFpm, c.sinkHiFpm);
        EXPECT_GE(t.flareFt, c.flareLoFt);
        EXPECT_LE(t.flareFt, c.flareHiFt);
        EXPECT_EQ(t.bounces, c.bounces);
        EXPECT_GE(t.bounceFt, c.bounceLoFt);
    }
}

} // namespace

// Landings flown by vrek-sim's pilot styles, sampled as the analysis's connection is served
// (every frame, each variable read through the simulator's variable table in the unit the
// analysis asks for), measured, and held to the simulation's own touchdown record.
#include "analysis/LandingTracker.h"
#include "analysis/Measures.h"
#include "simulator/server/VariableTable.h"
#include "tests/simulator/flight/FlightFixture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace analysis::testing {
namespace {

using simulator::ServedAircraft;
using simulator::flight::SimEvent;
using simulator::flight::TouchdownTruth;
using simulator::world::PilotStyle;
namespace flight = simulator::flight;
namespace server = simulator::server;

// Compares the whole chain from served variables to measures with what the simulation recorded
// about the same landing. For each style, wind and seed a landing is flown, every frame goes
// through AsServed into a LandingTracker, and the landing it cuts is measured against the armed
// runway. TruthOf reduces the simulation's events and frames to the reference values. Position,
// rate, peak g and bounce count are asserted; the single-sample rate, float and gates are only
// printed in the table.
constexpr double kFeetPerSecondPerKnot = 1852.0 / 0.3048 / 3600.0;

// Fills each field through the member pointer in kAnalysisData, so a newly listed variable is
// covered without a change here. An unknown name or unfit unit fails the test, and the field
// becomes zero so that the rest can still be read.
AnalysisSample AsServed(const ServedAircraft& a) {
    AnalysisSample s;
    for (const AnalysisDatum& d : kAnalysisData) {
        const std::optional<server::VariableRef> var = server::FindVariable(d.name);
        const std::optional<server::Unit> unit = server::FindUnit(d.unit);
        EXPECT_TRUE(var && unit && server::UnitFits(*var, *unit)) << d.name << " in " << d.unit;
        s.*d.field = var && unit ? server::ReadVariable(a, *var, *unit) : 0.0;
    }
    return s;
}

// The runway end as the trainer arms it, with the length the simulation measures it by.
AnalysisRunway Armed(int index) {
    // Kept in a local because the threshold below is a reference into it.
    const simulator::world::Scenery scenery = flight::testing::FixtureScenery();
    // Index 0 takes the second threshold in the list; at() throws if there is none.
    const simulator::world::Threshold& t = scenery.Thresholds().at(index + 1);
    return {t.airport,
            t.record.label,
            t.record.latitude,
            t.record.longitude,
            static_cast<double>(t.record.elevation),
            t.trueHeadingDeg,
            t.lengthM / 0.3048};
}

struct Truth {
    TouchdownTruth first;
    int bounces = 0;
    double peakG = 0.0; // of the served frames in the second after the first contact
    // Taken at the first contact and used to size the position tolerance.
    double groundSpeedKt = 0.0;
};

Truth TruthOf(const flight::testing::FlownLanding& f) {
    Truth t;
    int touchdowns = 0;
    for (const SimEvent& e : f.events) {
        // The counter moves only on touchdown events, because the kind is tested first. The first
        // one is kept and the later ones are just counted.
        if (e.kind == SimEvent::Kind::Touchdown && touchdowns++ == 0) {
            t.first = e.touchdown;
        }
    }
    // Each touchdown after the first ends a bounce, so three touchdowns make two bounces.
    t.bounces = touchdowns - 1;
    std::optional<std::int64_t> contactMs;
    bool above = false;
    for (const flight::FrameSample& s : f.frames) {
        // Stays true once the aircraft has been above 300 ft, so that frames on the ground before
        // then are not taken for the landing.
        above = above || simulator::HeightAboveGround(s.aircraft) > 300.0;
        if (above && !contactMs && s.aircraft.simOnGround) {
            contactMs = s.timeMs;
            t.groundSpeedKt = s.aircraft.groundVelocity;
        }
        // Includes the contact frame and the one exactly 1000 ms later.
        if (contactMs && s.timeMs - *contactMs <= 1000) {
            t.peakG = std::max(t.peakG, s.aircraft.gForce);
        }
    }
    return t;
}

struct StyleCase {
    PilotStyle style;
    // The table tells calm from wind by comparing this pointer with kCalmMetar, so a case should
    // name the fixture's constant rather than repeat its text.
    const char* metar;
    std::uint32_t seed;
};

const StyleCase kCases[] = {
    {PilotStyle::Smooth, flight::testing::kCalmMetar, 1},
    {PilotStyle::Smooth, flight::testing::kCrosswindMetar, 2},
    {PilotStyle::Firm, flight::testing::kCalmMetar, 1},
    {PilotStyle::Firm, flight::testing::kCrosswindMetar, 3},
    {PilotStyle::Bounce, flight::testing::kCalmMetar, 1},
    {PilotStyle::Bounce, flight::testing::kCrosswindMetar, 4},
    {PilotStyle::Float, flight::testing::kCalmMetar, 1},
    {PilotStyle::Float, flight::testing::kCalmMetar, 5},
    {PilotStyle::Offset, flight::testing::kCalmMetar, 1},
    {PilotStyle::Offset, flight::testing::kCrosswindMetar, 6},
    {PilotStyle::Crab, flight::testing::kCrosswindMetar, 1},
    {PilotStyle::Bank, flight::testing::kCalmMetar, 1},
};

TEST(StyleTruth, EveryMeasureAgreesWithTheSimulationsTouchdownRecord) {
    std::printf("%-7s %-4s %-5s | %9s %9s | %7s %7s | %6s %6s %6s | %5s %5s | %2s %2s | %6s %6s | "
                "%s\n",
                "style", "wind", "seed", "point", "truth", "lateral", "truth", "fit", "single",
                "truth", "peakG", "truth", "b", "tb", "float", "truth", "gates 1000/500");
    for (const StyleCase& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << simulator::world::PilotStyleName(c.style) << " seed " << c.seed);
        const flight::testing::FlownLanding flown =
            flight::testing::FlyFromStart(c.style, Pattern4NM, c.metar, c.seed);
        LandingTracker tracker;
        std::optional<TrackedLanding> landing;
        // Samples go in one by one in flight order, as the tracker expects a stream. If it cuts
        // more than one landing, the last is kept.
        for (const flight::FrameSample& f : flown.frames) {
            if (auto l = tracker.Add(AsServed(f.aircraft))) {
                landing = std::move(l);
            }
        }
        // Finish is needed when the frames end before the tracker has closed the landing by
        // itself.
        if (!landing) {
            landing = tracker.Finish();
        }
        ASSERT_TRUE(landing) << "no landing cut from the samples";
        const Truth truth = TruthOf(flown);
        const LandingMeasures m = MeasureLanding(landing->samples, landing->contact, Armed(0));
        ASSERT_TRUE(m.touchdown.pastThresholdFt && m.touchdown.rightOfCentreFt);
        // The distance covered in one frame, about 3.4 ft at 120 kt: the sampled contact may
        // differ from the simulation's by that much.
        const double frameFt = truth.groundSpeedKt * kFeetPerSecondPerKnot / 60.0;
        EXPECT_NEAR(*m.touchdown.pastThresholdFt, truth.first.pastThresholdFt, frameFt);
        EXPECT_NEAR(*m.touchdown.rightOfCentreFt, truth.first.centerlineOffsetFt, 3.0);
        EXPECT_NEAR(m.fittedRateFpm, truth.first.verticalSpeedFpm, 20.0);
        EXPECT_NEAR(m.peakG, truth.peakG, 0.1);
        EXPECT_EQ(static_cast<int>(m.bounces.size()), truth.bounces);
        // Printed after the checks for reading across styles; a float distance that could not be
        // measured shows as -1.
        std::printf(
            "%-7s %-4s %-5u | %9.1f %9.1f | %7.2f %7.2f | %6.1f %6.1f %6.1f | %5.2f %5.2f | "
            "%2zu %2d | %6.0f %6.0f | %s/%s\n",
            simulator::world::PilotStyleName(c.style),
            c.metar == flight::testing::kCalmMetar ? "calm" : "x12", c.seed,
            *m.touchdown.pastThresholdFt, truth.first.pastThresholdFt, *m.touchdown.rightOfCentreFt,
            truth.first.centerlineOffsetFt, m.fittedRateFpm, m.singleSampleRateFpm,
            truth.first.verticalSpeedFpm, m.peakG, truth.peakG, m.bounces.size(), truth.bounces,
            m.floatDistanceFt.value_or(-1.0), truth.first.flareDistanceFt,
            m.gate1000.passed ? "pass" : "FAIL", m.gate500.passed ? "pass" : "FAIL");
    }
}

} // namespace
} // namespace analysis::testing

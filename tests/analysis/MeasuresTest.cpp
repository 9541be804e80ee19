// Each measure on flights whose answers are known by construction.
#include "analysis/Measures.h"

#include "tests/analysis/SyntheticFlight.h"

#include <cmath>
#include <gtest/gtest.h>

namespace analysis::testing {
namespace {

// Checks touchdown, bounce, load and approach-gate measures against flights whose answers follow
// from a formula. Each test fills a FlightShape, has Fly turn it into samples at 60 frames a
// second, finds the first on-ground sample with FirstContact, and passes both to MeasureLanding,
// PeakG or GateAt. The expected values come from the same formula, mostly read at the sampled
// contact time rather than the ideal one, so frame rounding does not enter the tight tolerances.
// Where a moment is known only to a frame, the tolerance is kFrameS. This constant has to match
// the conversion Fly uses for its ground speed.
constexpr double kFeetPerSecondPerKnot = 1852.0 / 0.3048 / 3600.0;

// Straight descents at a steady sink rate onto runways of every kind.
struct DescentCase {
    const char* name;
    AnalysisRunway runway;
    double startAlongFt;
    double rightFt;
    // Over sinkFps this gives the seconds to touchdown: 300 ft at 10 ft/s is 30 s, in which 120 kt
    // covers about 6076 ft.
    double startHeightFt;
    double sinkFps;
    bool inZone;
    // The length of the zone expected for this runway: 3000 ft, or a third of the runway where
    // that is shorter, so 2000 ft for 6000 ft. A length of zero counts as unknown and leaves 3000
    // ft.
    double zoneFt;
};

// Keeps EastRunway's latitude and elevation, so the cases differ only in what is passed here.
AnalysisRunway Turned(double heading, double lengthFt = 10000.0, double longitude = -157.9) {
    AnalysisRunway r = EastRunway();
    r.headingTrueDeg = heading;
    r.lengthFt = lengthFt;
    r.longitudeDeg = longitude;
    return r;
}

// A 30 s descent from -4000 ft touches at about 2076 ft: inside a 3000 ft zone, but past the 2000
// ft zone of the 6000 ft runway. From -3000 ft it touches at 3076 ft, just long. The 100 ft
// descent at 5 ft/s lasts 20 s and ends near -1949 ft, which is outside the zone as well. The last
// runway starts the flight east of longitude 180 and lands west of it.
const DescentCase kDescents[] = {
    {"in the zone on 090", Turned(90.0), -4000.0, 0.0, 300.0, 10.0, true, 3000.0},
    {"long on 090", Turned(90.0), -3000.0, 12.0, 300.0, 10.0, false, 3000.0},
    {"before the threshold", Turned(90.0), -6000.0, -8.0, 100.0, 5.0, false, 3000.0},
    {"runway across north, left", Turned(359.0), -4000.0, -35.0, 300.0, 10.0, true, 3000.0},
    {"runway across north, right", Turned(1.0), -4000.0, 35.0, 300.0, 10.0, true, 3000.0},
    {"short runway's third", Turned(270.0, 6000.0), -4000.0, 5.0, 300.0, 10.0, false, 2000.0},
    {"length unknown", Turned(270.0, 0.0), -4000.0, 5.0, 300.0, 10.0, true, 3000.0},
    {"over the antimeridian", Turned(270.0, 9000.0, 179.999), -4000.0, 3.0, 300.0, 10.0, true,
     3000.0},
};

TEST(Measures, StraightDescents) {
    for (const DescentCase& c : kDescents) {
        SCOPED_TRACE(c.name);
        FlightShape shape;
        shape.runway = c.runway;
        shape.startAlongFt = c.startAlongFt;
        shape.rightFt = c.rightFt;
        // Five seconds past the touchdown, so that there are samples on the ground.
        shape.seconds = c.startHeightFt / c.sinkFps + 5.0;
        shape.heightFt = [&](double t) { return c.startHeightFt - c.sinkFps * t; };
        const std::vector<AnalysisSample> samples = Fly(shape);
        const std::size_t contact = FirstContact(samples);
        // Taken from the contact sample, because one frame at 120 kt covers about 3.4 ft, far more
        // than the 0.05 ft allowed below.
        const double contactT = samples[contact].timeS - samples[0].timeS;
        const double past = c.startAlongFt + 120.0 * kFeetPerSecondPerKnot * contactT;

        const LandingMeasures m = MeasureLanding(samples, contact, c.runway);
        ASSERT_TRUE(m.touchdown.pastThresholdFt && m.touchdown.rightOfCentreFt);
        EXPECT_NEAR(*m.touchdown.pastThresholdFt, past, 0.05);
        EXPECT_NEAR(*m.touchdown.rightOfCentreFt, c.rightFt, 0.05);
        EXPECT_EQ(m.inTouchdownZone, c.inZone);
        EXPECT_EQ(m.touchdownZoneFt, c.zoneFt);
        // The aiming point lies 1000 ft past the threshold, so a touchdown at 2076 ft is 1076 ft
        // beyond it.
        EXPECT_NEAR(*m.fromAimingPointFt, past - 1000.0, 0.05);
        EXPECT_NEAR(m.fittedRateFpm, c.sinkFps * 60.0, 0.01);
        EXPECT_NEAR(m.singleSampleRateFpm, c.sinkFps * 60.0, 0.01);
        EXPECT_EQ(m.fittedSamples, 61); // a second of frames, both ends included
        EXPECT_TRUE(m.bounces.empty());
        ASSERT_TRUE(m.floatTimeS && m.floatDistanceFt);
        // The float runs from 50 ft above the runway to the contact: 5 s at 10 ft/s, or about 1013
        // ft over the ground.
        EXPECT_NEAR(*m.floatTimeS, 50.0 / c.sinkFps, kFrameS + 1e-9);
        EXPECT_NEAR(*m.floatDistanceFt, *m.floatTimeS * 120.0 * kFeetPerSecondPerKnot, 0.05);
    }
}

// Rates and float time come from heights and times alone, so they have to survive a missing
// runway.
TEST(Measures, WithoutARunwayOnlyTheRunwayFiguresAreMissing) {
    FlightShape shape;
    shape.seconds = 40.0;
    shape.heightFt = [](double t) { return 300.0 - 10.0 * t; };
    const std::vector<AnalysisSample> samples = Fly(shape);
    const LandingMeasures m = MeasureLanding(samples, FirstContact(samples), std::nullopt);
    EXPECT_FALSE(m.touchdown.pastThresholdFt || m.touchdown.rightOfCentreFt || m.inTouchdownZone ||
                 m.fromAimingPointFt);
    EXPECT_NEAR(m.fittedRateFpm, 600.0, 0.01);
    EXPECT_TRUE(m.floatTimeS);
}

// A flare: the sink rate falls steadily, so the rate at contact is well below the last second's
// average, and only a fit that follows the curve finds it.
TEST(Measures, AFlaresRateIsTheRateAtContactNotTheLastSecondsAverage) {
    struct FlareCase {
        double startSinkFps;
        double easingFps2; // how fast the sink rate falls
    };
    // The first case is at 10 - 0.5 * 4.5 = 7.75 ft/s in its last airborne frame, or 465 ft/min,
    // while the average over the second before is 480. The easing of zero is a plain straight
    // descent, which the same fit must also get right.
    for (const FlareCase c : {FlareCase{10.0, 0.5}, FlareCase{9.0, 0.8}, FlareCase{6.0, 0.0}}) {
        SCOPED_TRACE(c.easingFps2);
        FlightShape shape;
        shape.seconds = 30.0;
        shape.heightFt = [&](double t) {
            return 40.0 - c.startSinkFps * t + 0.5 * c.easingFps2 * t * t;
        };
        const std::vector<AnalysisSample> samples = Fly(shape);
        const std::size_t contact = FirstContact(samples);
        // FirstContact returns the sample count when nothing touches, so this guards the indexing
        // below.
        ASSERT_LT(contact, samples.size());
        // The expected rate is that of the last airborne sample. One frame later an easing of 0.5
        // has already changed it by 0.5 ft/min, fifty times the tolerance.
        const double lastT = samples[contact - 1].timeS - samples[0].timeS;
        const double atContact = (c.startSinkFps - c.easingFps2 * lastT) * 60.0;
        const LandingMeasures m = MeasureLanding(samples, contact, EastRunway());
        EXPECT_NEAR(m.fittedRateFpm, atContact, 0.01);
        EXPECT_NEAR(m.singleSampleRateFpm, atContact, 0.01);
    }
}

// Touch at 4 s, then arcs into the air: each lift-off, its height and time in the air, and the
// contact that ended it.
struct Arc {
    double startS; // after the first contact
    double airS;
    double peakFt;
};

// Returns the height of the arc that holds the given moment, or zero between arcs. The first match
// wins, so arcs must not overlap; the ends are excluded and count as on the ground.
double ArcHeight(const std::vector<Arc>& arcs, double sinceContact) {
    for (const Arc& a : arcs) {
        const double x = sinceContact - a.startS;
        if (x > 0.0 && x < a.airS) {
            // A parabola that is zero at both ends and peaks halfway: for 15 ft and 2 s, x = 1
            // gives 4 * 15 * 1 * 1 / 4 = 15.
            return 4.0 * a.peakFt * x * (a.airS - x) / (a.airS * a.airS);
        }
    }
    return 0.0;
}

TEST(Measures, Bounces) {
    // The halfway point of each arc falls on a frame, which is why the peak height can be held to
    // 0.01 ft.
    const std::vector<std::vector<Arc>> cases = {
        {},
        {{0.5, 1.0, 4.0}},
        {{0.3, 2.0, 15.0}, {3.0, 0.6, 2.0}},
    };
    for (const std::vector<Arc>& arcs : cases) {
        SCOPED_TRACE(arcs.size());
        FlightShape shape;
        shape.seconds = 12.0;
        shape.heightFt = [&](double t) {
            return t < 4.0 ? 20.0 - 5.0 * t : ArcHeight(arcs, t - 4.0);
        };
        const std::vector<AnalysisSample> samples = Fly(shape);
        const LandingMeasures m = MeasureLanding(samples, FirstContact(samples), EastRunway());
        ASSERT_EQ(m.bounces.size(), arcs.size());
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            const Bounce& b = m.bounces[i];
            EXPECT_NEAR(b.liftOffAfterS, arcs[i].startS, kFrameS + 1e-9);
            EXPECT_NEAR(b.heightFt, arcs[i].peakFt, 0.01);
            EXPECT_NEAR(b.airTimeS, arcs[i].airS, kFrameS + 1e-9);
            // Seconds from the first sample to the contact that ends the arc: 5.5 s for the single
            // bounce, about 4886 ft short of the threshold.
            const double endT = 4.0 + arcs[i].startS + arcs[i].airS;
            EXPECT_NEAR(*b.contact.pastThresholdFt, -6000.0 + 120.0 * kFeetPerSecondPerKnot * endT,
                        120.0 * kFeetPerSecondPerKnot * kFrameS + 0.05);
            EXPECT_GT(b.contactSinkRateFpm, 0.0);
        }
        // The touchdown rate is the first contact's, whatever came after.
        EXPECT_NEAR(m.fittedRateFpm, 300.0, 0.01);
    }
}

// The second counts from the contact sample itself, so a spike at 0.0 is included. Spikes half a
// second before the contact or 1.5 s after it leave the steady 1.2 of the ground roll as the peak.
TEST(Measures, PeakGIsTheFirstSecondAfterContacts) {
    struct GCase {
        double spikeAfterS;
        double spikeG;
        double peak;
    };
    for (const GCase c : {GCase{0.0, 1.8, 1.8}, GCase{0.5, 2.4, 2.4}, GCase{0.9, 3.1, 3.1},
                          GCase{1.5, 3.0, 1.2}, GCase{-0.5, 2.0, 1.2}}) {
        SCOPED_TRACE(c.spikeAfterS);
        FlightShape shape;
        shape.seconds = 10.0;
        shape.heightFt = [](double t) { return 20.0 - 5.0 * t; };
        shape.gForce = [&](double t) {
            // The window reaches 0.01 s to either side, less than a frame, and each spike is
            // centred on a frame, so it lands in a single sample.
            return std::fabs(t - 4.0 - c.spikeAfterS) < 0.01 ? c.spikeG : (t >= 4.0 ? 1.2 : 1.0);
        };
        const std::vector<AnalysisSample> samples = Fly(shape);
        EXPECT_DOUBLE_EQ(PeakG(samples, FirstContact(samples)), c.peak);
    }
}

TEST(Measures, StabilisedApproachGates) {
    // One steady approach with at most one value out of limits, so each case shows that its own
    // check fails and the others still hold.
    struct GateCase {
        const char* name;
        double sinkFps;
        double bankDeg;
        double cdi;
        double gsi;
        bool sinkHeld, bankHeld, localizerHeld, glideSlopeHeld;
    };
    const GateCase cases[] = {
        {"stable", 12.0, 2.0, 30.0, -20.0, true, true, true, true},
        {"sinking fast", 18.0, 0.0, 0.0, 0.0, false, true, true, true},
        {"banked", 12.0, -12.0, 0.0, 0.0, true, false, true, true},
        {"off the localizer", 12.0, 0.0, 70.0, 0.0, true, true, false, true},
        {"below the glide slope", 12.0, 0.0, 0.0, -65.0, true, true, true, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlightShape shape;
        shape.startAlongFt = -30000.0;
        // Long enough to pass both gates and touch down: at 12 ft/s the 1000 ft gate comes after
        // about 41.7 s, the 500 ft gate after 83.3 s and the ground after 125 s.
        shape.seconds = 1500.0 / c.sinkFps + 2.0;
        shape.heightFt = [&](double t) { return 1500.0 - c.sinkFps * t; };
        shape.bankDeg = [&](double) { return c.bankDeg; };
        shape.cdi = c.cdi;
        shape.gsi = c.gsi;
        const std::vector<AnalysisSample> samples = Fly(shape);
        const std::size_t contact = FirstContact(samples);
        for (const double gateFt : {1000.0, 500.0}) {
            const ApproachGate g = GateAt(samples, contact, gateFt);
            EXPECT_TRUE(g.reached);
            EXPECT_NEAR(g.timeS - samples[0].timeS, (1500.0 - gateFt) / c.sinkFps, kFrameS + 1e-9);
            EXPECT_NEAR(g.sinkRateFpm, c.sinkFps * 60.0, 0.01);
            // Bank is reported as a magnitude, so -12 degrees reads as 12, whereas the dots below
            // keep their sign.
            EXPECT_DOUBLE_EQ(g.bankDeg, std::fabs(c.bankDeg));
            // Needle deflection is scaled to dots: 70 / 63.5 is about 1.1 and fails, 30 / 63.5 is
            // about 0.47 and holds.
            EXPECT_DOUBLE_EQ(*g.localizerDots, c.cdi / 63.5);
            EXPECT_DOUBLE_EQ(*g.glideSlopeDots, c.gsi / 59.5);
            EXPECT_EQ(g.sinkRateHeld, c.sinkHeld);
            EXPECT_EQ(g.bankHeld, c.bankHeld);
            EXPECT_EQ(g.localizerHeld, c.localizerHeld);
            EXPECT_EQ(g.glideSlopeHeld, c.glideSlopeHeld);
            EXPECT_EQ(g.passed, c.sinkHeld && c.bankHeld && c.localizerHeld && c.glideSlopeHeld);
        }
    }
}

// Starting at 800 ft, the flight never crosses 1000 ft but passes 500 ft after 20 s. An unreached
// gate must not count as passed, while a reached one can pass without any needle signal.
TEST(Measures, AGateNeverPassedThroughIsNotReached) {
    FlightShape shape;
    shape.seconds = 60.0;
    shape.heightFt = [](double t) { return 800.0 - 15.0 * t; };
    std::vector<AnalysisSample> samples = Fly(shape);
    for (AnalysisSample& s : samples) {
        s.hasLocalizer = 0.0; // no signal: the needles are not judged
        s.hasGlideSlope = 0.0;
    }
    const std::size_t contact = FirstContact(samples);
    EXPECT_FALSE(GateAt(samples, contact, 1000.0).reached);
    EXPECT_FALSE(GateAt(samples, contact, 1000.0).passed);
    const ApproachGate g500 = GateAt(samples, contact, 500.0);
    EXPECT_TRUE(g500.reached);
    EXPECT_FALSE(g500.localizerDots || g500.glideSlopeDots);
    EXPECT_TRUE(g500.passed);
}

} // namespace
} // namespace analysis::testing

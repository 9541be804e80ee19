// Each style flown by the automatic pilot from the trainer's 4NM start, in calm air and in a
// crosswind, with a few seeds, and judged by the touchdown truth.
#include "tests/simulator/flight/FlightFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

constexpr double kRunwayLengthFt = 3000.0 / 0.3048;

std::vector<TouchdownTruth> Touchdowns(const FlownLanding& f) {
    std::vector<TouchdownTruth> t;
    for (const SimEvent& e : f.events) {
        if (e.kind == SimEvent::Kind::Touchdown) {
            t.push_back(e.touchdown);
        }
    }
    return t;
}

int Stops(const FlownLanding& f) {
    int n = 0;
    for (const SimEvent& e : f.events) {
        n += e.kind == SimEvent::Kind::Stopped ? 1 : 0;
    }
    return n;
}

double Sideslip(const TouchdownTruth& t) {
    return std::remainder(t.trackDeg - t.headingDeg, 360.0);
}

struct StyleCase {
    const char* style;
    bool crosswindOnly;
    int touchdowns;
    std::function<void(const TouchdownTruth&, const FlownLanding&)> check;
};

const StyleCase kCases[] = {
    {"smooth", false, 1,
     [](const TouchdownTruth& t, const FlownLanding&) {
         EXPECT_GE(t.verticalSpeedFpm, 100.0);
         EXPECT_LE(t.verticalSpeedFpm, 200.0);
         EXPECT_GE(t.flareDistanceFt, 900.0);
         EXPECT_LE(t.flareDistanceFt, 2000.0);
         EXPECT_LE(std::fabs(Sideslip(t)), 2.0);
     }},
    {"firm", false, 1,
     [](const TouchdownTruth& t, const FlownLanding&) {
         EXPECT_GE(t.verticalSpeedFpm, 400.0);
         EXPECT_LT(t.flareDistanceFt, 1200.0);
     }},
    {"float", false, 1,
     [](const TouchdownTruth& t, const FlownLanding&) {
         EXPECT_GT(t.flareDistanceFt, 3200.0);
         EXPECT_GE(t.verticalSpeedFpm, 0.0);
     }},
    {"crab", true, 1,
     [](const TouchdownTruth& t, const FlownLanding&) {
         EXPECT_GT(std::fabs(Sideslip(t)), 3.0); // the crab is still there
         EXPECT_LE(t.verticalSpeedFpm, 200.0);
     }},
    {"offset", false, 1,
     [](const TouchdownTruth& t, const FlownLanding&) {
         EXPECT_GE(std::fabs(t.centerlineOffsetFt), 45.0);
         EXPECT_GT(std::fabs(t.cdi), 12.0);
     }},
    {"bank", false, 1,
     [](const TouchdownTruth& t, const FlownLanding&) {
         EXPECT_GE(std::fabs(t.bankDeg), 4.0);
         EXPECT_LE(std::fabs(t.bankDeg), 6.0);
     }},
    {"bounce", false, 2,
     [](const TouchdownTruth&, const FlownLanding& f) {
         EXPECT_GE(f.maxHeightAfterFirstTouchFt, 12.0);
         EXPECT_LE(f.maxHeightAfterFirstTouchFt, 20.0);
     }},
};

TEST(StyleLanding, EachStyleLandsTheWayItIsFor) {
    for (const StyleCase& c : kCases) {
        for (const char* metar : {kCalmMetar, kCrosswindMetar}) {
            if (c.crosswindOnly && metar == kCalmMetar) {
                continue;
            }
            for (std::uint32_t seed : {1u, 2u, 3u}) {
                SCOPED_TRACE(std::string(c.style) + " " + metar + " seed " + std::to_string(seed));
                FlownLanding f = FlyFromStart(*ParsePilotStyle(c.style), Pattern4NM, metar, seed);
                std::vector<TouchdownTruth> t = Touchdowns(f);
                ASSERT_EQ(t.size(), static_cast<size_t>(c.touchdowns));
                c.check(t.front(), f);
                EXPECT_EQ(Stops(f), 1);
                EXPECT_GT(f.stopAlongFt, 0.0);
                EXPECT_LT(f.stopAlongFt, kRunwayLengthFt);
                EXPECT_LT(std::fabs(f.stopCrossFt), 75.0);
            }
        }
    }
}

TEST(StyleLanding, GoAroundClimbsAwayFrom200FtWithoutTouching) {
    FlownLanding f = FlyFromStart(PilotStyle::GoAround, Pattern4NM, kCrosswindMetar, 1, 0, 180.0);
    EXPECT_TRUE(Touchdowns(f).empty());
    double lowest = 1e9;
    for (const FrameSample& s : f.frames) {
        lowest = std::min(lowest, HeightAboveGround(s.aircraft));
    }
    EXPECT_GT(lowest, 190.0);
    EXPECT_LT(lowest, 215.0);
    EXPECT_GT(HeightAboveGround(f.frames.back().aircraft), 1500.0);
}

TEST(StyleLanding, ManualLeavesTheAircraftAsPlaced) {
    FlownLanding f = FlyFromStart(PilotStyle::Manual, Pattern4NM, kCalmMetar, 1, 0, 5.0);
    const ServedAircraft& v = f.frames.back().aircraft;
    EXPECT_NEAR(v.pitch, 2.0, 1e-9); // placed 2 degrees nose down, as the trainer asks
    EXPECT_NEAR(v.bank, 0.0, 1e-9);
    EXPECT_LT(v.verticalSpeed, -300.0); // and so it sinks
}

TEST(StyleLanding, WithNoRunwayAheadThePilotHoldsHeightAndHeading) {
    Simulation sim(FixtureScenery(), 1, PilotStyle::Smooth);
    sim.SetWeather(kCrosswindMetar);
    sim.Place({37.2, 127.3, 3000.0, 0.0, 0.0, 90.0, false, 170.0, false});
    for (int i = 0; i < 120 * kFramesPerSecond; ++i) {
        sim.Step();
    }
    EXPECT_EQ(sim.Phase(), PilotPhase::Holding);
    EXPECT_NEAR(Served(sim).altitude, 3000.0, 50.0);
    EXPECT_NEAR(Served(sim).groundTrackTrue, 90.0, 1.0);
    EXPECT_TRUE(sim.TakeEvents().empty());
}

TEST(StyleLanding, EveryStartPatternEndsOnTheCentreLine) {
    for (ApproachPattern p :
         {Pattern4NM, Pattern8NM, Pattern12NM, Pattern12NMLeft, Pattern12NMRight}) {
        SCOPED_TRACE(p);
        FlownLanding f = FlyFromStart(PilotStyle::Smooth, p, kCrosswindMetar);
        std::vector<TouchdownTruth> t = Touchdowns(f);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_LT(std::fabs(t[0].centerlineOffsetFt), 15.0);
        EXPECT_LE(t[0].verticalSpeedFpm, 200.0);
        EXPECT_EQ(Stops(f), 1);
    }
}

TEST(StyleLanding, TheSameSeedFliesTheSameLanding) {
    auto flareOf = [](std::uint32_t seed) {
        return Touchdowns(FlyFromStart(PilotStyle::Smooth, Pattern4NM, kCalmMetar, seed))
            .front()
            .flareDistanceFt;
    };
    EXPECT_EQ(flareOf(7), flareOf(7));
    EXPECT_NE(flareOf(7), flareOf(8));
}

} // namespace
} // namespace simulator::flight::testing

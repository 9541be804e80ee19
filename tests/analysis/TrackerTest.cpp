// The landings cut from a stream of samples by the monitor's rule.
#include "analysis/LandingTracker.h"
#include "tests/analysis/SyntheticFlight.h"

#include <gtest/gtest.h>

namespace analysis::testing {
namespace {

// From 1500 ft down at 15 ft/s to a touchdown at 100 s, then a roll slowing 3 kt a second from
// 120 kt; with `climbAfterS`, a touch and go that climbs at 20 ft/s instead.
std::vector<AnalysisSample> Flight(double climbAfterS = -1.0) {
    FlightShape shape;
    shape.startAlongFt = -20000.0;
    shape.seconds = 150.0;
    shape.heightFt = [=](double t) {
        if (t < 100.0) {
            return 1500.0 - 15.0 * t;
        }
        return climbAfterS >= 0.0 && t > 100.0 + climbAfterS ? 20.0 * (t - 100.0 - climbAfterS)
                                                             : 0.0;
    };
    std::vector<AnalysisSample> samples = Fly(shape);
    for (AnalysisSample& s : samples) {
        const double rolled = s.timeS - samples[0].timeS - 100.0;
        if (s.OnGround() && rolled > 0.0) {
            s.airspeedKt = std::max(120.0 - 3.0 * rolled, 0.0);
            s.groundSpeedKt = s.airspeedKt;
        }
    }
    return samples;
}

std::vector<TrackedLanding> Track(const std::vector<AnalysisSample>& samples, bool finish) {
    LandingTracker tracker;
    std::vector<TrackedLanding> landings;
    for (const AnalysisSample& s : samples) {
        if (auto l = tracker.Add(s)) {
            landings.push_back(std::move(*l));
        }
    }
    if (auto l = finish ? tracker.Finish() : std::nullopt) {
        landings.push_back(std::move(*l));
    }
    return landings;
}

TEST(LandingTracker, OneLandingFromThePlacementToTheStop) {
    const std::vector<AnalysisSample> samples = Flight();
    const std::vector<TrackedLanding> landings = Track(samples, false);
    ASSERT_EQ(landings.size(), 1u);
    const TrackedLanding& l = landings[0];
    EXPECT_EQ(l.contact, FirstContact(samples));
    EXPECT_EQ(l.samples.front(), samples.front());
    EXPECT_LT(l.samples.back().groundSpeedKt, 1.0);
    EXPECT_GE(l.samples[l.samples.size() - 2].groundSpeedKt, 1.0);
}

TEST(LandingTracker, ATouchAndGoIsNoLanding) {
    EXPECT_TRUE(Track(Flight(5.0), true).empty());
}

TEST(LandingTracker, ALandingEndsAtTheNextPlacement) {
    std::vector<AnalysisSample> samples = Flight();
    const std::size_t stop = Track(samples, false).at(0).samples.size();
    // Below half the airspeed (graded 20 s into the roll, stopped at 40 s), the aircraft is put
    // back on the approach.
    samples.resize(FirstContact(samples) + 30 * 60);
    const std::size_t landed = samples.size();
    for (AnalysisSample s : Flight()) {
        s.timeS += 200.0;
        samples.push_back(s);
    }
    const std::vector<TrackedLanding> landings = Track(samples, false);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_EQ(landings[0].samples.size(), landed);
    EXPECT_EQ(landings[1].samples.size(), stop);
    EXPECT_EQ(landings[1].contact, FirstContact(Flight()));
}

TEST(LandingTracker, TheConnectionsEndEndsAGradedLanding) {
    std::vector<AnalysisSample> samples = Flight();
    samples.resize(FirstContact(samples) + 30 * 60);
    EXPECT_TRUE(Track(samples, false).empty());
    EXPECT_EQ(Track(samples, true).size(), 1u);
    samples.resize(FirstContact(samples) + 5 * 60); // still fast: the monitor grades nothing
    EXPECT_TRUE(Track(samples, true).empty());
}

} // namespace
} // namespace analysis::testing

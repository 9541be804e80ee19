// The scenery read from the runway file: thresholds, ground, localizers and the needle.
#include "simulator/UnitFactors.h"
#include "tests/simulator/flight/FlightFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

const Threshold& Runway36(const Scenery& s) {
    return s.Thresholds().at(1);
}

GeoPosition OnFinal(const Threshold& t, double nmOut, double rightM = 0.0) {
    GeoPosition p = PointAlong(t.position, t.trueHeadingDeg, -nmOut * kMetresPerNm);
    return PointAlong(p, t.trueHeadingDeg + 90.0, rightM);
}

TEST(Scenery, ReadsEachRunwayEndAsAThreshold) {
    Scenery s = FixtureScenery();
    ASSERT_EQ(s.Thresholds().size(), 3u);
    const Threshold& t36 = Runway36(s);
    const Threshold& t18 = s.Thresholds().at(2);
    EXPECT_EQ(t36.airport, "TEST");
    EXPECT_EQ(t36.record.label, "36");
    EXPECT_NEAR(t36.trueHeadingDeg, 0.0, 1e-9); // 8 magnetic, variation -8
    EXPECT_NEAR(t18.trueHeadingDeg, 180.0, 1e-9);
    EXPECT_TRUE(t36.hasIls);
    EXPECT_FALSE(t18.hasIls); // frequency "0"
    EXPECT_NEAR(t36.lengthM, 3000.0, 1.0);
    EXPECT_NEAR(t18.lengthM, 3000.0, 1.0);
    EXPECT_NEAR(s.Thresholds().front().lengthM, 3000.0, 1e-9); // no opposite end: typical
}

TEST(Scenery, GroundIsFlatAtTheNearestAirport) {
    Scenery s = FixtureScenery();
    LocalScenery nearTest = s.Around(OnFinal(Runway36(s), 10.0));
    ASSERT_NE(nearTest.airport, nullptr);
    EXPECT_EQ(nearTest.airport->code, "TEST");
    EXPECT_EQ(GroundElevationFt(nearTest), 20.0);
    EXPECT_EQ(VariationDeg(nearTest), -8.0);
    LocalScenery nearFar = s.Around({10.1, 20.0});
    EXPECT_EQ(GroundElevationFt(nearFar), 500.0);
    EXPECT_TRUE(nearFar.thresholds.size() == 1u);
}

TEST(Scenery, AnEmptyFileGivesGroundAtSeaLevel) {
    Scenery s;
    s.LoadText("");
    LocalScenery local = s.Around({37.0, 127.0});
    EXPECT_EQ(GroundElevationFt(local), 0.0);
    EXPECT_EQ(RunwayAhead(local, {37.0, 127.0}, 0.0), nullptr);
    std::string error;
    EXPECT_EQ(s.LoadFile("no-such-runway-file.csv", error), LoadResult::Failed);
    EXPECT_EQ(error, "No such file or directory");
}

TEST(Scenery, TheRunwayAheadIsTheOneWhoseApproachTheAircraftIsOn) {
    Scenery s = FixtureScenery();
    const Threshold& t36 = Runway36(s);
    struct Case {
        double nmOut;
        double rightM;
        double headingDeg;
        const char* label; // nullptr: none
    } cases[] = {
        {4.0, 0.0, 0.0, "36"},       // straight in
        {12.0, 2778.0, 330.0, "36"}, // the 12NM right start
        {4.0, 0.0, 180.0, nullptr},  // flying away from it, the other end is behind
        {-3.0, 0.0, 180.0, "18"},    // beyond the far end, coming back
        {2.0, 2000.0, 0.0, "36"},    // 16 degrees off the course, as the localizer sees it
        {1.0, 5000.0, 0.0, nullptr}, // 44 degrees off: outside its coverage
        {19.0, 0.0, 0.0, nullptr},   // beyond the coverage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nmOut);
        GeoPosition p = OnFinal(t36, c.nmOut, c.rightM);
        const Threshold* ahead = RunwayAhead(s.Around(p), p, c.headingDeg);
        if (c.label == nullptr) {
            EXPECT_EQ(ahead, nullptr);
        } else {
            ASSERT_NE(ahead, nullptr);
            EXPECT_EQ(ahead->record.label, c.label);
        }
    }
}

TEST(Scenery, TheNeedleIsProportionalToTheDeviationUpToFullScale) {
    struct Case {
        double deviationDeg;
        double cdi;
    } cases[] = {{0.0, 0.0},    {1.25, -63.5}, {-1.25, 63.5},
                 {2.5, -127.0}, {6.0, -127.0}, {-9.0, 127.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CdiFromDeviation(c.deviationDeg), c.cdi, 1e-9) << c.deviationDeg;
    }
}

TEST(Scenery, TheLocalizerSeesTheDeviationFromBeyondTheFarEnd) {
    Scenery s = FixtureScenery();
    const Threshold& t36 = Runway36(s);
    GeoPosition p = OnFinal(t36, 0.0, 50.0); // over the threshold, 50 m right
    world::RunwayOffset v = OffsetOf(t36, p);
    EXPECT_NEAR(v.crossM, 50.0, 0.01);
    EXPECT_NEAR(v.antennaDistanceM, 3300.0, 0.1);
    EXPECT_NEAR(v.deviationDeg, Degrees(std::atan2(50.0, 3300.0)), 1e-4);
}

} // namespace
} // namespace simulator::flight::testing

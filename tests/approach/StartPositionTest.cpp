#include "approach/Approach.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

constexpr double kTenDecimals = 0.5e-10;

TEST(OffsetPoint, MovesOverAFlatEarthWithTheTrainersDegreeFactor) {
    struct Case {
        GeoPoint origin;
        double bearing;
        double distance;
        GeoPoint expected;
    };
    const Case cases[] = {
        {{10.0, 20.0}, 0.0, 60.0, {11.0, 20.0}},
        // The factor 0.01745329 shows in the tenth decimal; the full pi/180 would give 60, 20.2.
        {{60.0, 20.0}, 90.0, 6.0, {60.0000000227, 20.1999999476}},
    };
    for (const Case& c : cases) {
        const GeoPoint p = OffsetPoint(c.origin, c.bearing, c.distance);
        EXPECT_NEAR(p.latitude, c.expected.latitude, kTenDecimals) << c.bearing;
        EXPECT_NEAR(p.longitude, c.expected.longitude, kTenDecimals) << c.bearing;
    }
}

TEST(WrapAngle, TestsOnceEachWay) {
    const struct {
        double in;
        double out;
    } cases[] = {{-10.0, 350.0}, {0.0, 0.0},     {180.0, 180.0}, {360.0, 360.0},
                 {365.0, 5.0},   {540.0, 180.0}, {-400.0, -40.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(WrapAngle(c.in), c.out) << c.in;
    }
}

struct GeometryCase {
    const char* name;
    double heading;
    double headingOffset;
    ApproachPattern pattern;
    double latitude;
    double longitude;
    double startHeading;
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

class StartGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// Runway point 37.46 N 126.44 E, elevation 23 ft.
TEST_P(StartGeometryTest, PlacesTheStartOnTheExtendedCentreLine) {
    const GeometryCase& c = GetParam();
    RunwayRecord runway;
    runway.latitude = 37.46;
    runway.longitude = 126.44;
    runway.elevation = 23;
    runway.heading = c.heading;
    runway.headingOffset = c.headingOffset;
    const std::optional<StartPosition> start = StartPositionFor(runway, c.pattern);
    ASSERT_TRUE(start);
    EXPECT_NEAR(start->Latitude, c.latitude, kTenDecimals);
    EXPECT_NEAR(start->Longitude, c.longitude, kTenDecimals);
    EXPECT_EQ(start->Heading, c.startHeading);
    EXPECT_EQ(start->Pitch, 2.0);
    EXPECT_EQ(start->Bank, 0.0);
    EXPECT_EQ(start->OnGround, 0u);
}

const GeometryCase kGeometryCases[] = {
    // H 270, R 90: four miles east.
    {"West4NM", 270.0, 0.0, Pattern4NM, 37.4600000151, 126.5239865175, 270.0},
    // H 5, R 185.
    {"OffsetPastNorth8NM", 355.0, 10.0, Pattern8NM, 37.3271740348, 126.4253602634, 5.0},
    // H 355, R 175.
    {"OffsetBelowNorth12NM", 5.0, -10.0, Pattern12NM, 37.2607610681, 126.4619598326, 355.0},
    // H 180, R 360 rather than 0: the factor leaves sin(360) just off zero.
    {"SouthGoesOutOn360", 180.0, 0.0, Pattern4NM, 37.5266666667, 126.4399999238, 180.0},
    // H stays 360, R 180.
    {"North360Stays360", 360.0, 0.0, Pattern4NM, 37.3933333333, 126.4400000381, 360.0},
    // H 350, R 170, side bearing 260, heading 20.
    {"Left12NM", 350.0, 0.0, Pattern12NMLeft, 37.2586972437, 126.4528172613, 20.0},
    // H 10, R 190, side bearing 100, heading 340.
    {"Right12NM", 10.0, 0.0, Pattern12NMRight, 37.2586972345, 126.4271829687, 340.0},
    // One wrap leaves H 440 and -40: a straight-in start keeps them, a side start wraps H +- 30.
    {"StraightInKeepsH440", 400.0, 400.0, Pattern4NM, 37.4484234118, 126.3572894360, 440.0},
    {"StraightInKeepsHMinus40", -400.0, 0.0, Pattern8NM, 37.3578607712, 126.5479710310, -40.0},
    {"LeftWrapsH440Plus30", 400.0, 400.0, Pattern12NMLeft, 37.4498904254, 126.1864017789, 110.0},
    {"RightWrapsHMinus40Minus30", -400.0, 0.0, Pattern12NMRight, 37.3228608494, 126.6260338259,
     290.0},
};

INSTANTIATE_TEST_SUITE_P(Patterns, StartGeometryTest, ::testing::ValuesIn(kGeometryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartPositionFor, HeightAndAirspeedComeFromThePattern) {
    const struct {
        std::int32_t elevation;
        ApproachPattern pattern;
        double altitude;
        std::uint32_t airspeed;
    } cases[] = {
        {23, Pattern4NM, 1293.0, 150},     {23, Pattern8NM, 2563.0, 160},
        {23, Pattern12NM, 3833.0, 180},    {-50, Pattern12NM, 3760.0, 180},
        {0, Pattern12NMLeft, 3810.0, 180}, {0, Pattern12NMRight, 3810.0, 180},
        {-1270, Pattern4NM, 0.0, 150},
    };
    for (const auto& c : cases) {
        RunwayRecord runway;
        runway.elevation = c.elevation;
        const std::optional<StartPosition> start = StartPositionFor(runway, c.pattern);
        ASSERT_TRUE(start) << c.elevation;
        EXPECT_EQ(start->Altitude, c.altitude) << c.elevation << " pattern " << c.pattern;
        EXPECT_EQ(start->Airspeed, c.airspeed) << c.pattern;
    }
}

TEST(StartPositionFor, ANegativeAltitudeIsNoStart) {
    const struct {
        std::int32_t elevation;
        ApproachPattern pattern;
    } cases[] = {{-1271, Pattern4NM},
                 {-3811, Pattern12NMRight},
                 {INT32_MIN, Pattern8NM},
                 {INT32_MAX, Pattern4NM}}; // wraps past the top
    for (const auto& c : cases) {
        RunwayRecord runway;
        runway.elevation = c.elevation;
        EXPECT_FALSE(StartPositionFor(runway, c.pattern)) << c.elevation;
    }
}

// The names the window's buttons carry and the tool takes: each names its own pattern, and only
// the exact text does.
TEST(PatternNamed, EachNameIsItsPatternAndNothingElseIsOne) {
    const struct {
        const char* name;
        std::optional<ApproachPattern> pattern;
    } cases[] = {
        {"4NM", Pattern4NM},
        {"8NM", Pattern8NM},
        {"12NM", Pattern12NM},
        {"12NM Left", Pattern12NMLeft},
        {"12NM Right", Pattern12NMRight},
        {"12nm", std::nullopt},
        {"12NM ", std::nullopt},
        {"12NMLeft", std::nullopt},
        {"", std::nullopt},
        {"4NM\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternNamed(c.name), c.pattern) << '"' << c.name << '"';
        if (c.pattern) {
            EXPECT_STREQ(PatternName(*c.pattern), c.name);
        }
    }
}

} // namespace

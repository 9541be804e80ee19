// Where a position lies from a threshold, on runways of every heading.
#include "analysis/RunwayFrame.h"

#include "tests/analysis/SyntheticFlight.h"

#include <gtest/gtest.h>

namespace analysis::testing {
namespace {

TEST(RunwayFrame, AlongAndRightOfTheCentreLine) {
    struct Case {
        double heading;
        double latitude;
        double longitude;
    };
    const Case cases[] = {{90.0, 21.3, -157.9}, {0.0, 60.0, 10.0},      {359.9, -33.9, 151.2},
                          {180.0, 0.0, 0.0},    {270.0, 51.5, 179.999}, {45.0, -45.0, -179.999}};
    const double offsets[][2] = {{0.0, 0.0}, {1500.0, 20.0}, {-800.0, -35.0}, {9000.0, 3.0}};
    for (const Case& c : cases) {
        AnalysisRunway runway{"TEST", "01", c.latitude, c.longitude, 0.0, c.heading, 9000.0};
        for (const auto& [along, right] : offsets) {
            SCOPED_TRACE(::testing::Message() << c.heading << " " << along << " " << right);
            double lat = 0.0;
            double lon = 0.0;
            PositionAt(runway, along, right, lat, lon);
            const RunwayOffset o = OffsetFromThreshold(runway, lat, lon);
            EXPECT_NEAR(o.alongFt, along, 0.01);
            EXPECT_NEAR(o.rightFt, right, 0.01);
        }
    }
}

// One nautical mile is one minute of arc: a minute of latitude north of a threshold is 6076 ft.
TEST(RunwayFrame, OneMinuteOfLatitudeIsOneNauticalMile) {
    const AnalysisRunway north{"TEST", "36", 10.0, 20.0, 0.0, 360.0, 9000.0};
    const RunwayOffset o = OffsetFromThreshold(north, 10.0 + 1.0 / 60.0, 20.0);
    EXPECT_NEAR(o.alongFt, 1852.0 / 0.3048, 1e-6);
    EXPECT_NEAR(o.rightFt, 0.0, 1e-6);
}

} // namespace
} // namespace analysis::testing

// X-Plane's datarefs in the served record: metres to feet, metres per second to knots, the
// signs of pitch and roll, the variation from X-Plane's own magnetic heading, on the ground when
// any gear is, and NAV1's needles from dots to the record's scales.
#include "simulator/xplane/Datarefs.h"
#include "simulator/xplane/Writes.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace simulator::xplane;

// The test walks the table Datarefs returns with its count and asks of each entry a path under
// sim/ and a unit that is not empty.
TEST(XPlaneMapping, EverySubscriptionIsADistinctDatarefWithAUnit) {
    std::size_t count = 0;
    const DatarefField* fields = Datarefs(count);
    // A set keeps one copy of a path, so a dataref listed twice leaves its size below count.
    std::set<std::string> paths;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(std::string(fields[i].path).starts_with("sim/")) << fields[i].path;
        EXPECT_GT(std::strlen(fields[i].unit), 0U) << fields[i].path;
        paths.insert(fields[i].path);
    }
    EXPECT_EQ(paths.size(), count);
}

TEST(XPlaneMapping, ConvertsUnitsSignsAndDirections) {
    XPlaneFrame f;
    f.latitudeDeg = 21.3;
    f.longitudeDeg = -157.9;
    f.elevationM = 304.8;
    f.heightAglM = 30.48;
    f.thetaDeg = 3.0;
    f.phiDeg = 10.0;
    f.psiTrueDeg = 5.0;
    f.psiMagneticDeg = 355.0; // 10 degrees east
    f.hpathTrueDeg = -2.0;
    f.groundspeedMs = 51.444;
    f.indicatedKt = 130.0;
    f.trueAirspeedMs = 61.733;
    f.verticalFpm = -700.0;
    f.gNormal = 1.4;
    simulator::ServedAircraft a;
    MapFrame(f, a);
    EXPECT_DOUBLE_EQ(a.latitude, 21.3);
    EXPECT_DOUBLE_EQ(a.longitude, -157.9);
    // 304.8 m divided by 0.3048 is 1000 ft.
    EXPECT_NEAR(a.altitude, 1000.0, 1e-9);
    // The ground lies below the aircraft by its height above ground: 304.8 - 30.48 = 274.32 m,
    // which is 900 ft.
    EXPECT_NEAR(a.groundAltitude, 900.0, 1e-9);
    EXPECT_DOUBLE_EQ(a.pitch, -3.0) << "nose up is negative in the record";
    EXPECT_DOUBLE_EQ(a.bank, -10.0) << "right wing down is negative in the record";
    EXPECT_DOUBLE_EQ(a.headingTrue, 5.0);
    // True less magnetic heading is 5 - 355 = -350, which has to wrap round to 10, east being
    // positive.
    EXPECT_NEAR(a.magneticVariation, 10.0, 1e-9);
    EXPECT_NEAR(simulator::MagneticHeading(a), 355.0, 1e-9);
    // A track of -2 degrees wraps to 358, and taking off the 10 degrees of variation gives the
    // magnetic 348.
    EXPECT_DOUBLE_EQ(a.groundTrackTrue, 358.0);
    EXPECT_NEAR(simulator::MagneticTrack(a), 348.0, 1e-9);
    // 51.444 m/s times 3600 / 1852 is 99.999 kt, hence the wider tolerance; 61.733 m/s comes to
    // 120 kt the same way.
    EXPECT_NEAR(a.groundVelocity, 100.0, 0.01);
    EXPECT_DOUBLE_EQ(a.airspeedIndicated, 130.0);
    EXPECT_NEAR(a.airspeedTrue, 120.0, 0.01);
    EXPECT_DOUBLE_EQ(a.verticalSpeed, -700.0);
    EXPECT_DOUBLE_EQ(a.gForce, 1.4);
    EXPECT_FALSE(a.simOnGround);
}

TEST(XPlaneMapping, OnTheGroundWhenAnyGearIs) {
    for (int gear = 0; gear < 3; ++gear) {
        // Each round starts from a new frame, so one gear alone has to be enough.
        XPlaneFrame f;
        f.gearOnGround[static_cast<std::size_t>(gear)] = true;
        simulator::ServedAircraft a;
        MapFrame(f, a);
        EXPECT_TRUE(a.simOnGround) << "gear " << gear;
    }
}

TEST(XPlaneMapping, NeedlesInDotsBecomeTheRecordsScalesAndStopAtFullScale) {
    struct Case {
        double dots;
        double cdi;
        // Full scale is 2.5 dots, 127 for the localizer and 119 for the glide slope. Half of that,
        // 1.25 dots, gives 63.5 and 59.5, and 4 dots stop at the full-scale values.
        double gsi;
    } cases[] = {{0.0, 0.0, 0.0}, {1.25, 63.5, 59.5}, {-2.5, -127.0, -119.0}, {4.0, 127.0, 119.0}};
    for (const Case& c : cases) {
        XPlaneFrame f;
        f.nav[0] = {c.dots, c.dots, true, true};
        // The second receiver has a localizer without a glide slope, so the two flags must be
        // carried over separately.
        f.nav[1] = {c.dots, c.dots, true, false};
        simulator::ServedAircraft a;
        MapFrame(f, a);
        EXPECT_DOUBLE_EQ(a.nav[0].cdi, c.cdi) << c.dots;
        EXPECT_DOUBLE_EQ(a.nav[0].gsi, c.gsi) << c.dots;
        EXPECT_TRUE(a.nav[0].hasLocalizer);
        EXPECT_TRUE(a.nav[0].hasGlideSlope);
        EXPECT_DOUBLE_EQ(a.nav[1].cdi, c.cdi) << c.dots;
        EXPECT_FALSE(a.nav[1].hasGlideSlope);
    }
}

TEST(XPlaneMapping, IndicatedBecomesTrueAirspeedInTheStandardAtmosphere) {
    // At sea level the two speeds are equal.
    EXPECT_DOUBLE_EQ(TrueFromIndicatedKt(140.0, 0.0), 140.0);
    // About 2 % more per thousand feet low down.
    EXPECT_NEAR(TrueFromIndicatedKt(140.0, 5000.0), 151.0, 1.0);
}

} // namespace

// Every pilot style placed where no runway lies ahead: off any airport, on or below the ground,
// fast enough to lift off again after the first touch. The pilot holds on without a runway.
#include "tests/simulator/flight/FlightFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

constexpr PilotStyle kStyles[] = {PilotStyle::Smooth, PilotStyle::Firm,     PilotStyle::Float,
                                  PilotStyle::Crab,   PilotStyle::Offset,   PilotStyle::Bank,
                                  PilotStyle::Bounce, PilotStyle::GoAround, PilotStyle::Manual,
                                  PilotStyle::Hand};

struct NowhereCase {
    const char* name;
    double latitudeDeg;
    double longitudeDeg;
    double altitudeFt;
    double airspeedKt;
    bool onGround;
};

const NowhereCase kPlaces[] = {
    {"south of the airport, at sea level and 400 kt", 36.5, 126.0, 0.0, 400.0, false},
    {"on the equator, at sea level and 400 kt", 0.0, 0.0, 0.0, 400.0, false},
    {"below the ground", 0.0, 0.0, -500.0, 250.0, false},
    {"on the ground at 400 kt", 0.0, 0.0, 0.0, 400.0, true},
    {"in the air far from any runway", 0.0, 0.0, 3000.0, 160.0, false},
};

void ExpectFinite(const ServedAircraft& v) {
    for (double x : {v.latitude, v.longitude, v.altitude, v.pitch, v.bank, v.headingTrue,
                     v.airspeedIndicated, v.verticalSpeed}) {
        ASSERT_TRUE(std::isfinite(x));
    }
}

TEST(NoRunway, EveryStyleFliesOnWithNoRunwayAhead) {
    for (PilotStyle style : kStyles) {
        for (const NowhereCase& c : kPlaces) {
            SCOPED_TRACE(std::string(PilotStyleName(style)) + ", " + c.name);
            Simulation sim(FixtureScenery(), 7, style);
            InitialPosition p;
            p.latitudeDeg = c.latitudeDeg;
            p.longitudeDeg = c.longitudeDeg;
            p.altitudeFt = c.altitudeFt;
            p.airspeedKt = c.airspeedKt;
            p.onGround = c.onGround;
            sim.Place(p);
            EXPECT_EQ(sim.Runway(), nullptr);
            for (int i = 0; i < 60 * kFramesPerSecond; ++i) {
                sim.Step();
                sim.TakeEvents();
            }
            ExpectFinite(Served(sim));
        }
    }
}

TEST(NoRunway, AnEmptySceneryIsFlownToo) {
    for (PilotStyle style : kStyles) {
        SCOPED_TRACE(PilotStyleName(style));
        Simulation sim(Scenery{}, 3, style);
        InitialPosition p;
        p.airspeedKt = 400.0;
        sim.Place(p);
        for (int i = 0; i < 30 * kFramesPerSecond; ++i) {
            sim.Step();
        }
        ExpectFinite(Served(sim));
    }
}

} // namespace
} // namespace simulator::flight::testing

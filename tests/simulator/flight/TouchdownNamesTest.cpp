// A touchdown names the runway end it is on, and nothing off every runway: even where a runway
// lies ahead or the pilot flies to one, a touchdown short of it, beside it or past its end names
// none. Flown by the hand style, idle and nose a little down, from 30 ft up.
#include "simulator/UnitFactors.h"
#include "tests/simulator/flight/FlightFixture.h"

#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

TEST(TouchdownNames, OnlyATouchdownOnARunwayNamesIt) {
    struct Case {
        const char* what;
        double northM; // from runway 36's threshold; the runway runs north for 3000 m
        double eastM;
        double headingDeg;
        const char* runway; // empty: no names
    } cases[] = {
        {"on 36, past its threshold", 400.0, 0.0, 0.0, "36"},
        {"on 18, the same runway landing south", 2600.0, 5.0, 180.0, "18"},
        {"on 36, 20 m off its centre line", 800.0, 20.0, 0.0, "36"},
        {"4 NM short of 18, on its final", 3000.0 + 4.0 * kMetresPerNm, 0.0, 180.0, ""},
        {"beside 36, with 36 ahead", 1200.0, 200.0, 0.0, ""},
        {"short of 36's threshold", -600.0, 0.0, 0.0, ""},
    };
    const Scenery world = FixtureScenery();
    const Threshold& t36 = world.Thresholds()[1];
    ASSERT_EQ(t36.record.label, "36");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Simulation sim(FixtureScenery(), 1, PilotStyle::Hand);
        sim.SetWeather(kCalmMetar);
        GeoPosition at = PointAlong(PointAlong(t36.position, 0.0, c.northM), 90.0, c.eastM);
        InitialPosition p;
        p.latitudeDeg = at.latitudeDeg;
        p.longitudeDeg = at.longitudeDeg;
        p.altitudeFt = GroundElevationFt(world.Around(at)) + 30.0;
        p.headingDeg = c.headingDeg;
        p.airspeedKt = 110.0;
        sim.Place(p);
        HandControls down = sim.Hand(); // idle, nose a little down: on the ground within seconds
        down.throttle = 0.0;
        down.elevator -= 0.2;
        sim.SetHandControls(down);
        std::vector<SimEvent> events = FlyUntilStopped(sim, 120.0);
        ASSERT_FALSE(events.empty());
        const SimEvent& first = events.front();
        ASSERT_EQ(first.kind, SimEvent::Kind::Touchdown);
        EXPECT_EQ(first.touchdown.runway, c.runway);
        EXPECT_EQ(first.touchdown.airport, *c.runway != '\0' ? "TEST" : "");
    }
}

} // namespace
} // namespace simulator::flight::testing

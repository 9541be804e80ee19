// The runway a placement is for: a trainer start names its own runway end, even beside a
// parallel runway that lies nearer; any other placement takes the runway ahead. Flown over the
// sample runway file's RKSI, whose 15L and 15R lie about 400 m apart.
#include "simulator/UnitFactors.h"
#include "tests/simulator/flight/FlightFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

Scenery SampleScenery() {
    Scenery s;
    const char* source = std::getenv("VREK_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    std::string error;
    EXPECT_EQ(
        s.LoadFile(std::string(source != nullptr ? source : ".") + "/resources/r4.csv", error),
        LoadResult::Loaded);
    return s;
}

// The result refers into s and is compared by address below, so s must outlive it and stay
// unchanged.
const Threshold& EndOf(const Scenery& s, const char* airport, const char* label) {
    for (const Threshold& t : s.Thresholds()) {
        if (t.airport == airport && t.record.label == label) {
            return t;
        }
    }
    ADD_FAILURE() << "no runway " << airport << " " << label;
    // A reference has to be returned even after the failure is noted; front() needs a scenery with
    // at least one threshold.
    return s.Thresholds().front();
}

TEST(ArmedRunway, EveryTrainerStartNamesItsOwnRunwayEnd) {
    Scenery s = SampleScenery();
    for (const Threshold& t : s.Thresholds()) {
        for (ApproachPattern pattern :
             {Pattern4NM, Pattern8NM, Pattern12NM, Pattern12NMLeft, Pattern12NMRight}) {
            SCOPED_TRACE(t.airport + " " + t.record.label + " pattern " + std::to_string(pattern));
            InitialPosition p = AtStart(*StartPositionFor(t.record, pattern));
            GeoPosition at{p.latitudeDeg, p.longitudeDeg};
            // Comparing addresses asks for this very threshold, so a parallel runway or an equal
            // label at another airport does not pass.
            EXPECT_EQ(RunwayOfStart(s.Around(at), at, p.headingDeg), &t);
        }
    }
}

// Pins the tolerance from both sides: 3 m and 0.5 degrees off still count as the start, 30 m and 5
// degrees do not. Position and heading are varied one at a time, so a failing case shows which
// check moved.
TEST(ArmedRunway, APlacementAtNoStartNamesNone) {
    Scenery s = SampleScenery();
    const Threshold& t15L = EndOf(s, "RKSI", "15L");
    InitialPosition start = AtStart(*StartPositionFor(t15L.record, Pattern12NMRight));
    GeoPosition at{start.latitudeDeg, start.longitudeDeg};
    struct Case {
        const char* what;
        GeoPosition position;
        double headingDeg;
        bool named;
    } cases[] = {
        {"at the start", at, start.headingDeg, true},
        {"3 m beside it", PointAlong(at, 90.0, 3.0), start.headingDeg, true},
        {"heading 0.5 degrees off", at, start.headingDeg + 0.5, true},
        {"30 m beside it", PointAlong(at, 90.0, 30.0), start.headingDeg, false},
        {"heading 5 degrees off", at, start.headingDeg + 5.0, false},
        {"far from any runway", {0.0, 0.0}, start.headingDeg, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Threshold* named = RunwayOfStart(s.Around(c.position), c.position, c.headingDeg);
        EXPECT_EQ(named, c.named ? &t15L : nullptr);
    }
}

TEST(ArmedRunway, ThePilotLandsOnTheRunwayTheStartIsFor) {
    struct Case {
        const char* armed;
        ApproachPattern pattern;
        double shiftM; // moves the placement off the start
        const char* landsOn;
    } cases[] = {
        {"15L", Pattern12NMRight, 0.0, "15L"}, // nearer 15R's centre line than its own
        {"15R", Pattern12NMLeft, 0.0, "15R"},  // nearer 15L's
        {"33L", Pattern12NMRight, 0.0, "33L"},  {"15L", Pattern4NM, 0.0, "15L"},
        {"15L", Pattern12NMRight, 50.0, "15R"}, // at no start: the runway ahead, as always
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.armed) + " pattern " + std::to_string(c.pattern) + " shift " +
                     std::to_string(c.shiftM));
        Simulation sim(SampleScenery(), 1, PilotStyle::Smooth);
        sim.SetWeather(kCalmMetar);
        const Threshold& armed = EndOf(sim.World(), "RKSI", c.armed);
        InitialPosition p = AtStart(*StartPositionFor(armed.record, c.pattern));
        GeoPosition shifted = PointAlong({p.latitudeDeg, p.longitudeDeg}, 0.0, c.shiftM);
        p.latitudeDeg = shifted.latitudeDeg;
        p.longitudeDeg = shifted.longitudeDeg;
        sim.Place(p);
        std::vector<SimEvent> events = FlyUntilStopped(sim, 900.0);

        ASSERT_FALSE(events.empty());
        const SimEvent& first = events.front();
        ASSERT_EQ(first.kind, SimEvent::Kind::Touchdown);
        EXPECT_EQ(first.touchdown.airport, "RKSI");
        EXPECT_EQ(first.touchdown.runway, c.landsOn);
        EXPECT_LT(std::fabs(first.touchdown.cdi), 5.0);
        EXPECT_LT(std::fabs(first.touchdown.centerlineOffsetFt), 30.0);
        const Threshold& landsOn = EndOf(sim.World(), "RKSI", c.landsOn);
        EXPECT_LT(std::fabs(OffsetOf(landsOn, sim.Aircraft().position).crossM), 10.0);
    }
}

} // namespace
} // namespace simulator::flight::testing

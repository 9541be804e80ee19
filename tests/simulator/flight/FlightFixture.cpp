/*
 * Loads a small scenery from fixed runway text and flies a Simulation over it frame by frame.
 * FlyFromStart sets the weather, places the aircraft at a trainer start, then after each step
 * records a served sample and drains the events until the aircraft stops or the time runs out.
 * FlyUntilStopped runs the same loop on a simulation the caller has prepared and keeps only the
 * events.
 */
#include "tests/simulator/flight/FlightFixture.h"

#include "simulator/UnitFactors.h"

#include <algorithm>

namespace simulator::flight::testing {

// FARX must stay the first line: FixtureRecord and FlyFromStart add one to their index to pass
// over it, so index 0 is the 36 end of TEST and index 1 the 18 end.
const char* const kFixtureRunways = "FARX,0090,10.000000,20.000000,500,90.0,0,0,0,0.0\n"
                                    "TEST,0360,37.000000,127.000000,20,8.0,0,110.30,0,-8.0\n"
                                    "TEST,0180,37.026998,127.000000,20,188.0,0,0,0,-8.0\n";

RunwayFolder::RunwayFolder() {
    Write("r4.csv", kFixtureRunways);
}

Scenery FixtureScenery() {
    Scenery s;
    s.LoadText(kFixtureRunways);
    return s;
}

RunwayRecord FixtureRecord(int index) {
    return FixtureScenery().Thresholds().at(static_cast<size_t>(index) + 1).record;
}

ServedAircraft Served(const Simulation& sim) {
    ServedAircraft a;
    sim.WriteServed(a);
    return a;
}

InitialPosition AtStart(const StartPosition& start) {
    InitialPosition p;
    p.latitudeDeg = start.Latitude;
    p.longitudeDeg = start.Longitude;
    p.altitudeFt = start.Altitude;
    p.pitchDeg = start.Pitch;
    p.bankDeg = start.Bank;
    p.headingDeg = start.Heading;
    p.onGround = start.OnGround != 0;
    p.airspeedKt = start.Airspeed;
    return p;
}

std::vector<SimEvent> FlyUntilStopped(Simulation& sim, double seconds) {
    std::vector<SimEvent> events;
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    for (int i = 0; i < frames && (events.empty() || events.back().kind != SimEvent::Kind::Stopped);
         ++i) {
        sim.Step();
        for (const SimEvent& e : sim.TakeEvents()) {
            events.push_back(e);
        }
    }
    return events;
}

FlownLanding FlyFromStart(PilotStyle style, ApproachPattern pattern, const char* metar,
                          std::uint32_t seed, int index, double seconds) {
    Simulation sim(FixtureScenery(), seed, style);
    sim.SetWeather(metar);
    RunwayRecord runway = FixtureRecord(index);
    // The start is dereferenced unchecked, so the pattern must have one for this record.
    sim.Place(AtStart(*StartPositionFor(runway, pattern)));

    FlownLanding flown;
    bool touched = false;
    bool stopped = false;
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    for (int i = 0; i < frames && !stopped; ++i) {
        sim.Step();
        FrameSample f;
        f.aircraft = Served(sim);
        f.timeMs = sim.ElapsedMs();
        flown.frames.push_back(f);
        for (const SimEvent& e : sim.TakeEvents()) {
            touched = touched || e.kind == SimEvent::Kind::Touchdown;
            stopped = e.kind == SimEvent::Kind::Stopped;
            flown.events.push_back(e);
        }
        // The event loop has already run, so the touchdown frame itself counts. An aircraft on its
        // wheels reads 5 ft, so a landing without a bounce gives about 5, not 0.
        if (touched) {
            flown.maxHeightAfterFirstTouchFt =
                std::max(flown.maxHeightAfterFirstTouchFt, HeightAboveGround(f.aircraft));
        }
    }
    // Measured wherever the loop ended, also when the time ran out before a stop.
    const Threshold& t = sim.World().Thresholds().at(static_cast<size_t>(index) + 1);
    world::RunwayOffset view = OffsetOf(t, sim.Aircraft().position);
    flown.stopAlongFt = view.alongM / kMetresPerFoot;
    flown.stopCrossFt = view.crossM / kMetresPerFoot;
    return flown;
}

} // namespace simulator::flight::testing

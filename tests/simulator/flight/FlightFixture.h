// A small world to fly in: one airport with a runway whose two ends carry a magnetic variation,
// an ILS on one end only, and an airport far away; plus flying a style from a trainer start.
#pragma once

#include "approach/RunwayLine.h"
#include "simulator/flight/Simulation.h"
#include "tests/support/ClientFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace simulator::flight::testing {

// The flight tests fly over the shared world as the built-in source does.
using namespace simulator::world;

// Runway 36 of TEST: magnetic 8 with variation -8 gives true 360; ILS 110.30; 3000 m long.
// Its opposite end 18 has no ILS. Field elevation 20 ft.
extern const char* const kFixtureRunways;
constexpr const char* kCalmMetar = "TEST 0000Z 00000KT 10SM SKC 15/10 A2992";
constexpr const char* kCrosswindMetar = "TEST 0000Z 27012KT 10SM SKC 15/10 A2992";

// The test's working folder (see vrektest::ClientFolder) with the fixture runway file as r4.csv.
class RunwayFolder : public vrektest::ClientFolder {
public:
    RunwayFolder();
};

Scenery FixtureScenery();
RunwayRecord FixtureRecord(int index);

struct FlownLanding {
    std::vector<SimEvent> events;
    std::vector<FrameSample> frames; // every frame, as served
    double maxHeightAfterFirstTouchFt = 0.0;
    double stopAlongFt = 0.0; // where the roll ended, past the threshold
    double stopCrossFt = 0.0;
};

// The aircraft as the simulation serves it now.
ServedAircraft Served(const Simulation& sim);
// The placement a client writes for a trainer start.
InitialPosition AtStart(const StartPosition& start);
// Steps the simulation until the aircraft stops after a touchdown, at most `seconds` of
// simulated time; the events seen.
std::vector<SimEvent> FlyUntilStopped(Simulation& sim, double seconds);

// Places the aircraft at the trainer's start of `pattern` for fixture record `index` and lets
// the pilot fly it for at most `seconds` of simulated time (until it stops on the runway).
FlownLanding FlyFromStart(PilotStyle style, ApproachPattern pattern, const char* metar,
                          std::uint32_t seed = 1, int index = 0, double seconds = 600.0);

} // namespace simulator::flight::testing

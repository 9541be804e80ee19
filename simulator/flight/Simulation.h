// vrek-sim's flying world, stepped once per frame: the aircraft, its flight model and automatic
// pilot, the scenery and the weather, the record it serves and the truth of each touchdown.
// Plain C++: the server and the window drive it, on one thread at a time.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/FrameRate.h"
#include "simulator/flight/Autopilot.h"
#include "simulator/flight/FlightModel.h"
#include "simulator/flight/HandControls.h"
#include "simulator/flight/TouchdownWatch.h"
#include "simulator/world/PilotStyle.h"
#include "simulator/world/Scenery.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace simulator::flight {

// A placement as the aircraft source takes it.
using InitialPosition = simulator::WrittenPlacement;

class Simulation {
public:
    explicit Simulation(world::Scenery scenery, std::uint32_t seed = 0,
                        world::PilotStyle style = world::PilotStyle::Smooth);
    // It points into its own scenery.
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void SetWeather(std::string_view metar);
    void SetPilotStyle(world::PilotStyle style);
    void Place(const InitialPosition& p);
    // The controls the hand style flies by; a placement or the change to it sets them to hold
    // the aircraft as it is. In the hand style a placement in the air is trimmed for a descent
    // on the approach path at its airspeed.
    void SetHandControls(const HandControls& h) { hand_ = h; }
    const HandControls& Hand() const { return hand_; }

    // One frame of 1/60 s of simulated time.
    void Step();

    // Writes the aircraft as this model holds it into the served record: every field but the
    // second radio and the first one's glide slope, which stay as clients and commands set them.
    void WriteServed(ServedAircraft& served) const;
    std::int64_t ElapsedMs() const;
    // The touchdowns and stops seen since the last call.
    std::vector<SimEvent> TakeEvents();

    const AircraftState& Aircraft() const { return aircraft_; }
    const Environment& Surroundings() const { return env_; }
    const world::Scenery& World() const { return scenery_; }
    const std::string& Metar() const { return metar_; }
    world::PilotStyle Style() const { return style_; }
    PilotPhase Phase() const { return pilot_.Phase(); }
    // The runway the pilot flies to, or else the runway ahead; none far from any.
    const world::Threshold* Runway() const;

private:
    void Refresh();
    void FindRunwayAhead();

    world::Scenery scenery_;
    world::SeededRandom random_;
    world::PilotStyle style_;
    std::string metar_;
    Environment env_;
    world::LocalScenery local_;
    AircraftState aircraft_;
    Autopilot pilot_;
    HandControls hand_;
    TouchdownWatch watch_;
    const world::Threshold* ahead_ = nullptr;
    std::int64_t frames_ = 0;
    std::vector<SimEvent> events_;
};

} // namespace simulator::flight

// The flight model inside the server: once per frame it takes what the clients set (a
// placement, the weather), flies the aircraft a frame on, writes the result where the clients
// read it, and reports each touchdown's truth. Frozen, it only keeps the clock and the view.
#pragma once

#include "simulator/EventLog.h"
#include "simulator/flight/Simulation.h"
#include "simulator/server/SimWorld.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace simulator {

struct TrackPoint {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0; // feet
};

// What the window shows, copied out at once.
struct FlightView {
    AircraftState aircraft;
    std::vector<TrackPoint> track; // since the last placement
    bool hasRunway = false;
    flight::Threshold runway;
    std::string metar;
    std::string style;
    std::string phase;
    std::vector<std::string> texts; // on screen now, oldest first
    std::string note;
    bool paused = false;
    bool byHand = false;
    flight::HandControls hand; // the hand controls' positions, while flown by hand
    double thrust = 0.0;       // of the maximum, as spooled
    double flaps = 1.0;        // share of full flaps out
};

struct FlightSetup {
    bool frozen = false;
    std::string runwaysPath = "r4.csv";
    flight::PilotStyle style = flight::PilotStyle::Smooth;
    std::uint32_t seed = 0;
    std::string note; // a word for the pilot on the window, empty for none
};

class FlightDriver {
public:
    FlightDriver(server::SimWorld& world, EventLog& log, const FlightSetup& setup);

    // One frame: the clock, then (unless frozen) the flight.
    void Frame();
    // False, with nothing changed, for a name that is no style.
    bool SetPilotStyle(std::string_view name);
    bool Frozen() const { return frozen_; }
    // Paused, a frame takes the clients' placements and weather and shows them, but neither
    // the clock nor the aircraft moves. Each change is reported as an event.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // The hand controls, for the hand style only: false, with nothing changed, for another.
    bool SetHandControls(const flight::HandControls& h);
    bool ApplyHandInput(const flight::HandInput& input);
    const flight::HandControls& Hand() const { return sim_->Hand(); }

    FlightView View() const;

private:
    void TakeClientChanges();
    void WriteAircraft();
    void LogEvents();
    void UpdateView();

    server::SimWorld& world_;
    EventLog& log_;
    bool frozen_;
    bool paused_ = false;
    std::unique_ptr<flight::Simulation> sim_;
    std::uint64_t placements_ = 0;
    std::string metar_;
    std::int64_t startMs_;
    std::uint64_t frames_ = 0;

    struct ShownText {
        std::string text;
        std::int64_t untilMs;
    };
    std::vector<ShownText> texts_;
    mutable std::mutex viewMutex_;
    std::uint64_t viewPlacements_ = 0;
    FlightView view_;
};

// Milliseconds since local midnight, now.
std::int64_t LocalTimeOfDayMs();

} // namespace simulator

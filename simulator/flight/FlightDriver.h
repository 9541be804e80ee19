// The built-in aircraft source: the flight model with its automatic pilot and hand controls.
// Ready every 1/60 s (times the rate) of real time; each frame not on hold moves the clock and
// (unless frozen) flies the aircraft a frame on and reports each touchdown's truth. Frozen, it
// only keeps the clock, and the served record stays as commands and placements set it.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/flight/FramePacer.h"
#include "simulator/flight/Simulation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simulator::flight {

struct FlightSetup {
    bool frozen = false;
    std::string runwaysPath = "r4.csv";
    world::PilotStyle style = world::PilotStyle::Smooth;
    std::uint32_t seed = 0;
    std::string note;                  // a word for the pilot on the window, empty for none
    double rate = 1.0;                 // frames of simulated time per frame of real time
    world::StopCheck stopLoading = {}; // asked while the runway file loads: true gives the load up
};

class FlightDriver final : public AircraftSource {
public:
    FlightDriver(EventLog& log, const FlightSetup& setup,
                 SourceClock::time_point start = SourceClock::now());

    FrameWait Wait(SourceClock::time_point now) const override;
    bool FrameReady(SourceClock::time_point now) override;
    bool Advance(ServedAircraft& served, bool hold) override;
    std::int64_t ClockMs() const override { return clockMs_; }
    void Place(const simulator::WrittenPlacement& placement) override;
    void SetMetar(const std::string& metar) override;
    // The window shows the texts; the model has no screen of its own.
    void ShowText(const std::string&, double) override {}
    // Refused frozen, and for a name that is no style.
    bool SetPilotStyle(std::string_view name, std::string& refusal) override;
    // Refused frozen, and unless the hand style flies.
    bool MoveHandControls(const std::vector<HandInput>& inputs, std::string& refusal) override;
    // From the automatic pilot to the hand style, holding the aircraft as it is, or back to the
    // last automatic style (smooth when there was none); refused frozen.
    bool TakeOver(std::string& refusal) override;
    std::vector<std::string> TakeInputEvents() override { return {}; }
    bool Stalled() const override { return false; }
    std::optional<SourceStop> Stopped() const override { return std::nullopt; }
    void Describe(SourceView& view) const override;

    bool Frozen() const { return frozen_; }
    const HandControls& Hand() const { return sim_->Hand(); }

private:
    void LogEvents();
    void Fly(world::PilotStyle style);

    EventLog& log_;
    bool frozen_;
    FramePacer pacer_;
    std::unique_ptr<Simulation> sim_;
    std::string metar_;
    std::int64_t startMs_;
    std::int64_t clockMs_;
    std::uint64_t frames_ = 0;
    std::string note_;
    world::PilotStyle automatic_; // the style the take-over key hands back to
};

} // namespace simulator::flight

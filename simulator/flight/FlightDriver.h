// The built-in aircraft source: the flight model with its automatic pilot and hand controls.
// Ready every 1/60 s (times the rate) of real time; each frame moves the clock and (unless
// frozen) flies the aircraft a frame on and reports each touchdown's truth. Frozen, it only
// keeps the clock and the view, and the served record stays as commands and placements set it.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/flight/FramePacer.h"
#include "simulator/flight/Simulation.h"

#include <cstdint>
#include <memory>
#include <mutex>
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
    bool Advance(ServedAircraft& served) override;
    std::int64_t ClockMs() const override { return clockMs_; }
    void Place(const simulator::WrittenPlacement& placement) override;
    void SetMetar(const std::string& metar) override;
    void ShowText(const std::string& text, double seconds) override;
    std::vector<std::string> TakeInputEvents() override { return {}; }
    void SetPaused(bool paused) override;
    bool Paused() const override { return paused_; }
    bool Stalled() const override { return false; }
    SourceView View() const override;

    // False, with nothing changed, for a name that is no style.
    bool SetPilotStyle(std::string_view name);
    bool Frozen() const { return frozen_; }
    // The hand controls, for the hand style only: false, with nothing changed, for another.
    bool SetHandControls(const HandControls& h);
    bool ApplyHandInput(const HandInput& input);
    const HandControls& Hand() const { return sim_->Hand(); }

private:
    void LogEvents();
    void UpdateView(const ServedAircraft& served);
    void UpdateFlightView(); // under viewMutex_

    EventLog& log_;
    bool frozen_;
    bool paused_ = false;
    FramePacer pacer_;
    std::unique_ptr<Simulation> sim_;
    std::string metar_;
    std::int64_t startMs_;
    std::int64_t clockMs_;
    std::uint64_t frames_ = 0;
    bool newFlight_ = false;

    struct ShownText {
        std::string text;
        std::int64_t untilMs;
    };
    std::vector<ShownText> texts_;
    struct PendingText {
        std::string text;
        double seconds;
    };
    std::vector<PendingText> pendingTexts_; // come since the last frame
    mutable std::mutex viewMutex_;
    SourceView view_;
};

} // namespace simulator::flight

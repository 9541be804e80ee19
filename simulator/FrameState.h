// What the frame loop keeps once for every aircraft source: the hold (the pause command's, and a
// followed simulator's flight model stopped, each with its own events), the texts on screen, the
// track since the last placement and the window's view. Texts and track run on the source's own
// clock, so they stand still while the built-in model is held and follow a running simulator's
// frames as they come.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace simulator {

class FrameState {
public:
    // The view starts with what `source` says of itself before its first frame.
    FrameState(EventLog& log, const AircraftSource& source);

    // On hold, frames still come and take what clients wrote, but nothing moves and nothing is
    // served. Each change is reported as an event.
    void SetHold(bool hold);
    bool Hold() const { return hold_; }

    // A Text call, shown from the next frame for `seconds` (0, or none that makes sense, for the
    // default; at most an hour).
    void ShowText(const std::string& text, double seconds);
    // A placement: the track starts again with the next frame.
    void NewFlight() { newFlight_ = true; }

    // After each frame: the source's clock, the aircraft it served and its part of the view.
    void AfterFrame(std::int64_t clockMs, const ServedAircraft& aircraft,
                    const AircraftSource& source);
    // After the frames that were ready, whether or not one came.
    void SetStalled(bool stalled);

    // For the window, from any thread.
    SourceView View() const;

private:
    void Tick(std::int64_t clockMs);
    void FollowStop(const AircraftSource& source);
    void TakeTexts();
    void ExtendTrack(const ServedAircraft& aircraft); // under viewMutex_

    EventLog& log_;
    bool hold_ = false;
    std::string stoppedSource_; // while the flight model the source follows does not run
    std::int64_t clockMs_;
    std::int64_t elapsedMs_ = 0; // of the source's clock since the loop began
    bool newFlight_ = false;
    std::int64_t lastPointMs_ = 0;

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

} // namespace simulator

// The seam between vrek-sim's server and whatever flies the user aircraft. The frame loop owns
// time: it waits until the source has a frame ready, advances the source one frame into the one
// served record, then serves every client from that record. The server never learns where the
// aircraft comes from. The built-in flight model is ready every 1/60 s (times the rate); a source
// that paces itself (one line from a running flight simulator per rendered frame) is ready once
// per line, so no frame is served twice or skipped, and it serves nothing while stalled.
#pragma once

#include "simulator/ServedAircraft.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace simulator {

using SourceClock = std::chrono::steady_clock;

// A placement as a client wrote it, in the simulator's convention: pitch positive nose down,
// bank positive left wing down, heading true, airspeed indicated (resolved from "cruise").
struct WrittenPlacement {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double altitudeFt = 0.0;
    double pitchDeg = 0.0;
    double bankDeg = 0.0;
    double headingDeg = 0.0;
    bool onGround = false;
    double airspeedKt = 0.0;
    bool keepAirspeed = false; // the record asked to keep the present airspeed
};

// What the frame loop waits on before it asks for frames again: a descriptor that becomes
// readable when a frame may have come (-1 for none) and a time by which to ask in any case.
struct FrameWait {
    int fd = -1;
    SourceClock::time_point deadline;
};

// The runway and controls the window draws, in plain terms any source can fill.
struct ShownRunway {
    std::string label; // the runway's name as the runway file gives it
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double trueHeadingDeg = 0.0;
    double lengthM = 0.0;
};

struct ControlsView {
    double elevator = 0.0; // -1 full forward .. +1 full back
    double aileron = 0.0;  // -1 full left .. +1 full right
    double throttle = 0.0; // 0 idle .. 1 full
    double brakes = 0.0;   // 0 off .. 1 full
};

struct TrackPoint {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0; // feet
};

// What the window shows, copied out at once.
struct SourceView {
    ServedAircraft aircraft;
    std::vector<TrackPoint> track; // since the last placement
    bool hasRunway = false;
    ShownRunway runway;
    std::string metar;
    std::string style; // who flies: a pilot style, "hand", "frozen", or the source's own word
    std::string phase;
    std::vector<std::string> texts; // on screen now, oldest first
    std::string note;
    bool paused = false;
    bool stalled = false;
    bool byHand = false;
    ControlsView hand;   // while flown by hand
    double thrust = 0.0; // of the maximum, as spooled
    double flaps = 1.0;  // share of full flaps out
};

class AircraftSource {
public:
    virtual ~AircraftSource() = default;

    // Pacing, on the frame loop's thread. The loop waits for `Wait` (descriptor readable or
    // deadline passed), then calls `FrameReady` until it answers false; each true is exactly
    // one frame, which the loop advances and serves once.
    virtual FrameWait Wait(SourceClock::time_point now) const = 0;
    virtual bool FrameReady(SourceClock::time_point now) = 0;
    // Moves one frame on and writes the aircraft into `served` (a source that does not move it,
    // as when frozen, leaves it). False when this frame serves nothing: paused or stalled.
    virtual bool Advance(ServedAircraft& served) = 0;
    // The simulator's clock after the last frame: milliseconds since local midnight.
    virtual std::int64_t ClockMs() const = 0;

    // What clients wrote, handed over before the frame that takes it.
    virtual void Place(const WrittenPlacement& placement) = 0;
    virtual void SetMetar(const std::string& metar) = 0;
    // A Text call: shown for `seconds` (0 for the source's default).
    virtual void ShowText(const std::string& text, double seconds) = 0;

    // Input events raised inside the source since the last call, by input name
    // ("ctrl+shift+A"), for the clients that mapped them.
    virtual std::vector<std::string> TakeInputEvents() = 0;

    // Paused, frames still come and take what clients wrote, but neither the clock nor the
    // aircraft moves and nothing is served. Each change is reported as an event.
    virtual void SetPaused(bool paused) = 0;
    virtual bool Paused() const = 0;
    // No frame has come for too long: nothing is served until frames come again.
    virtual bool Stalled() const = 0;

    // For the window, from any thread.
    virtual SourceView View() const = 0;
};

} // namespace simulator

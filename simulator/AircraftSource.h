// The seam between vrek-sim's executive (the frame loop) and whatever flies the user aircraft,
// the only door to a source. The frame loop owns time: it waits until the source has a frame
// ready, takes the inputs, advances the source one frame (with the hold passed in) into the one
// served record, then serves every client from that record. What every source shares (the
// hold, the texts, the track, the window's view) the frame loop keeps once, in its FrameState.
// The server never learns where the aircraft comes from. The built-in flight model is ready every
// 1/60 s (times the rate); a source that paces itself (one line from a running flight simulator per
// rendered frame) is ready once per line, so no frame is served twice or skipped, and it serves
// nothing while stalled.
#pragma once

#include "simulator/HandInput.h"
#include "simulator/ServedAircraft.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
// readable when a frame may have come (-1 for none) and a time by which to ask in any case; and
// a second descriptor the source reads at every turn (fgfs's props connection), so that it reads
// it only when the wait found it ready. The loop watches a descriptor from the turn it is first
// named until it closes: a source names one only while it holds it open, and names none for a
// turn before a new one that may have a closed one's number.
struct FrameWait {
    int fd = -1;
    SourceClock::time_point deadline;
    int sideFd = -1;
};

// A source that follows a running simulator whose flight model does not run (that simulator
// paused, or its clock standing still): the frame loop shows it held, and the source serves
// nothing, until the model runs again. Both texts are the source's own, for its events.
struct SourceStop {
    std::string_view source; // the source's name in its events
    std::string_view reason;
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

// What the window shows, copied out at once. The frame loop keeps the first part for every
// source; each source describes the rest.
struct SourceView {
    ServedAircraft aircraft;
    std::vector<TrackPoint> track;  // since the last placement
    std::vector<std::string> texts; // on screen now, oldest first
    bool paused = false;
    bool stalled = false;

    bool hasRunway = false;
    ShownRunway runway;
    std::string metar;
    std::string style; // who flies: a pilot style, "hand", "frozen", or the source's own word
    std::string phase;
    std::string note;
    bool byHand = false;
    ControlsView hand;         // while flown by hand
    double thrust = 0.0;       // of the maximum, as spooled
    double flaps = 1.0;        // share of full flaps out
    double gearHeightFt = 0.0; // the wheels below the point whose altitude is served
};

class AircraftSource {
public:
    virtual ~AircraftSource() = default;

    // Pacing, on the frame loop's thread. The loop waits for `Wait` (descriptor readable or
    // deadline passed), then calls `FrameReady` until it answers false; each true is exactly
    // one frame, which the loop advances and serves once.
    virtual FrameWait Wait(SourceClock::time_point now) const = 0;
    // Whether the wait found `sideFd` ready, before the turn's first `FrameReady`; told only in
    // a turn whose `Wait` named one.
    virtual void SideReady(bool ready) { (void)ready; }
    virtual bool FrameReady(SourceClock::time_point now) = 0;
    // Moves one frame on and writes the aircraft into `served` (a source that does not move it,
    // as when frozen, leaves it). On hold, frames still come and take what clients wrote, but
    // the source moves neither its clock nor its aircraft. False when this frame has nothing to
    // serve.
    virtual bool Advance(ServedAircraft& served, bool hold) = 0;
    // The simulator's clock after the last frame: milliseconds since local midnight.
    virtual std::int64_t ClockMs() const = 0;

    // What clients wrote, handed over before the frame that takes it.
    virtual void Place(const WrittenPlacement& placement) = 0;
    virtual void SetMetar(const std::string& metar) = 0;
    // A Text call, for a source that shows texts on a screen of its own (the frame loop keeps
    // the window's): `seconds` 0 for the default.
    virtual void ShowText(const std::string& text, double seconds) = 0;

    // The pilot command, the control command and the window's hand controls. A source that
    // cannot take one (frozen, flown by another pilot, a simulator flown from its own controls)
    // changes nothing and says why in `refusal`, which the command reports as its error.
    virtual bool SetPilotStyle(std::string_view name, std::string& refusal) = 0;
    virtual bool MoveHandControls(const std::vector<HandInput>& inputs, std::string& refusal) = 0;

    // Input events raised inside the source since the last call, by input name
    // ("ctrl+shift+A"), for the clients that mapped them.
    virtual std::vector<std::string> TakeInputEvents() = 0;

    // No frame has come for too long: nothing is served until frames come again.
    virtual bool Stalled() const = 0;
    // The flight model the source follows does not run now, and why; none while it runs (and
    // for a source whose model is its own, which only the frame loop's hold stops).
    virtual std::optional<SourceStop> Stopped() const = 0;

    // The source's part of the window's view (from `hasRunway` on), after each frame.
    virtual void Describe(SourceView& view) const = 0;
};

} // namespace simulator

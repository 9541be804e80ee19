// The pilot program for FlightGear's aircraft (a light single, the c172p): from a placement it
// slows the aircraft at once (the trainer's starts are an airliner's speeds), joins the runway's
// centre line with the built-in pilot's track laws, flies the glide path down at its approach
// speed, flares in its style, and brakes to a stop on the centre line. It moves the aircraft's
// controls only, as a person would, so FlightGear's flight model flies every step.
#pragma once

#include "simulator/flightgear/StreamSample.h"
#include "simulator/world/PilotStyle.h"
#include "simulator/world/Scenery.h"

#include <optional>

namespace simulator::flightgear {

// FlightGear's controls: elevator -1 full back (nose up) .. +1 full forward, aileron and rudder
// -1 left .. +1 right, throttle 0 .. 1, flaps 0 .. 1, brakes 0 .. 1.
struct PilotControls {
    double elevator = 0.0;
    double aileron = 0.0;
    double rudder = 0.0;
    double throttle = 0.0;
    double flaps = 0.0;
    double brakes = 0.0;
};

enum class FgPilotPhase { Waiting, Approach, Flare, Bounced, Rollout, Stopped };
const char* FgPilotPhaseName(FgPilotPhase phase);

class FlightGearPilot {
public:
    explicit FlightGearPilot(world::PilotStyle style) : style_(style) {}

    // A placement at `at` for `runway` (none: no runway to land on; the pilot holds its height
    // and heading). Until a sample shows the aircraft there, it is still where it was.
    void Engage(const world::Threshold* runway, const world::GeoPosition& at,
                double headingTrueDeg);
    // The aircraft flown is gone (a new fgfs run): nothing is flown until the next placement.
    void Disengage() { phase_ = FgPilotPhase::Waiting; }
    // The controls for this sample; nothing while not engaged.
    std::optional<PilotControls> Fly(const StreamSample& s);
    FgPilotPhase Phase() const { return phase_; }

private:
    void NextPhase(const StreamSample& s, double dt);
    void StartFlare(const StreamSample& s);
    PilotControls Approach(const StreamSample& s, double dt);
    PilotControls Flare(const StreamSample& s, double dt);
    PilotControls Bounced(const StreamSample& s, double dt);
    PilotControls Rollout(const StreamSample& s);
    double PathVerticalSpeedFpm(const StreamSample& s) const;
    double ElevatorFor(const StreamSample& s, double vsTargetFpm, double dt,
                       double pitchFloorDeg = -8.0);
    double ThrottleFor(const StreamSample& s, double kt, double dt);
    double AileronFor(const StreamSample& s, double bankTargetDeg) const;
    double CourseDeg() const;
    double CrossM(const StreamSample& s) const;
    double TrackFor(const StreamSample& s, double dt);
    double WheelHeightFt(const StreamSample& s) const;
    bool Settling(const StreamSample& s);

    world::PilotStyle style_;
    const world::Threshold* runway_ = nullptr;
    double holdHeadingDeg_ = 0.0;
    double holdAltitudeFt_ = 0.0;
    FgPilotPhase phase_ = FgPilotPhase::Waiting;
    int settleFrames_ = -1; // frames since the placement; -1 once flying
    int framesThere_ = 0;
    world::GeoPosition placedAt_;
    double lastSimTime_ = -1.0;
    double lastPitchDeg_ = 0.0;
    double elevatorTrim_ = 0.0;
    double throttleTrim_ = 0.3;
    double pitchBase_ = 0.0;
    double lastPitchRate_ = 0.0;
    double flareS_ = 0.0;
    double flarePitchDeg_ = 0.0;
    double lineTrimM_ = 0.0; // added to the offset from the line flown
    bool bounced_ = false;   // the bounce style has lifted off again once
    double bounceS_ = 0.0;   // since the touch that began the bounce
};

} // namespace simulator::flightgear

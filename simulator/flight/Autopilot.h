// The automatic pilot: from wherever the aircraft was placed it joins the extended centre line
// of the runway ahead, holds the 3-degree path, slows to its approach speed, flares, touches
// down and brakes to a stop, in the manner of its style.
#pragma once

#include "simulator/flight/FlightModel.h"
#include "simulator/world/PilotStyle.h"
#include "simulator/world/Scenery.h"

namespace simulator::flight {

enum class PilotPhase { Approach, Flare, Bounced, Rollout, Stopped, GoAround, Holding, Manual };

const char* PilotPhaseName(PilotPhase phase);

class Autopilot {
public:
    // Takes over the aircraft as it is now, for `runway` (none: hold height and heading).
    void Engage(world::PilotStyle style, const world::StyleTargets& targets,
                const world::Threshold* runway, const AircraftState& s);

    Controls Fly(const AircraftState& s, const Environment& env, double dt);

    PilotPhase Phase() const { return phase_; }
    world::PilotStyle Style() const { return style_; }
    const world::Threshold* Runway() const { return runway_; }
    const world::StyleTargets& Targets() const { return targets_; }

private:
    Controls FlyApproach(const AircraftState& s, const Environment& env);
    Controls FlyFlare(const AircraftState& s, const Environment& env);
    Controls FlyBounced(const AircraftState& s, const Environment& env);
    Controls FlyRollout(const AircraftState& s, const Environment& env, double dt);
    Controls FlyGoAround(const AircraftState& s, const Environment& env);
    Controls FlyHolding(const AircraftState& s, const Environment& env);
    Controls Hold(const AircraftState& s) const;
    double FinalBank(const AircraftState& s, const Environment& env, double wheelsFt,
                     double limitDeg) const;
    double Decrab(const AircraftState& s, const Environment& env, double wheelsFt) const;
    void StartFlare(const AircraftState& s, double wheelsFt);

    world::PilotStyle style_ = world::PilotStyle::Manual;
    world::StyleTargets targets_;
    const world::Threshold* runway_ = nullptr;
    PilotPhase phase_ = PilotPhase::Manual;
    double flareTauS_ = 3.0;
    double holdAltitudeFt_ = 0.0;
    double holdTrackDeg_ = 0.0;
    double rollS_ = 0.0;
    bool bounced_ = false;
    bool apexReached_ = false;
};

} // namespace simulator::flight

#include "simulator/flight/Autopilot.h"

#include "simulator/UnitFactors.h"
#include "simulator/flight/PilotLaws.h"

#include <algorithm>
#include <cmath>

namespace simulator::flight {

namespace {

constexpr double kAimPointM = 305.0;  // 1000 ft beyond the threshold
constexpr double kTanPath = 0.052408; // tan(3 degrees)
constexpr double kPathGain = 0.12;    // per second
constexpr double kFtPerM = 1.0 / kMetresPerFoot;

double WheelsFt(const AircraftState& s, const Environment& env) {
    return HeightAboveGroundFt(s, env) - Airframe::kGearHeightFt;
}

double FtPerS(double fpm) {
    return fpm / 60.0;
}

} // namespace

const char* PilotPhaseName(PilotPhase phase) {
    switch (phase) {
    case PilotPhase::Approach:
        return "approach";
    case PilotPhase::Flare:
        return "flare";
    case PilotPhase::Bounced:
        return "bounced";
    case PilotPhase::Rollout:
        return "rollout";
    case PilotPhase::Stopped:
        return "stopped";
    case PilotPhase::GoAround:
        return "go-around";
    case PilotPhase::Holding:
        return "holding";
    case PilotPhase::Manual:
        break;
    }
    return "manual";
}

void Autopilot::Engage(world::PilotStyle style, const world::StyleTargets& targets,
                       const world::Threshold* runway, const AircraftState& s) {
    style_ = style;
    targets_ = targets;
    runway_ = runway;
    bounced_ = false;
    apexReached_ = false;
    rollS_ = 0.0;
    holdAltitudeFt_ = s.altitudeFt;
    holdTrackDeg_ = s.headingDeg;
    if (style == world::PilotStyle::Manual) {
        phase_ = PilotPhase::Manual;
    } else if (s.onGround) {
        phase_ = s.groundSpeedMps > 0.3 ? PilotPhase::Rollout : PilotPhase::Stopped;
    } else {
        phase_ = runway != nullptr ? PilotPhase::Approach : PilotPhase::Holding;
    }
}

Controls Autopilot::Fly(const AircraftState& s, const Environment& env, double dt) {
    if (phase_ == PilotPhase::Approach || phase_ == PilotPhase::Flare ||
        phase_ == PilotPhase::Bounced) {
        if (s.onGround) {
            phase_ = PilotPhase::Rollout;
            rollS_ = 0.0;
        }
    }
    switch (phase_) {
    case PilotPhase::Approach:
        return FlyApproach(s, env);
    case PilotPhase::Flare:
        return FlyFlare(s, env);
    case PilotPhase::Bounced:
        return FlyBounced(s, env);
    case PilotPhase::Rollout:
    case PilotPhase::Stopped:
        return FlyRollout(s, env, dt);
    case PilotPhase::GoAround:
        return FlyGoAround(s, env);
    case PilotPhase::Holding:
        return FlyHolding(s, env);
    case PilotPhase::Manual:
        break;
    }
    return Hold(s);
}

Controls Autopilot::Hold(const AircraftState& s) const {
    Controls c;
    c.pitchDeg = s.pitchDeg;
    c.bankDeg = s.bankDeg;
    c.thrust = s.thrust;
    c.groundHeadingDeg = s.headingDeg;
    return c;
}

// The bank that keeps the aircraft on its line; the style's bank near the ground.
double Autopilot::FinalBank(const AircraftState& s, const Environment& env, double wheelsFt,
                            double limitDeg) const {
    if (targets_.touchdownBankDeg != 0.0 && wheelsFt < 40.0) {
        return targets_.touchdownBankDeg;
    }
    if (runway_ == nullptr) { // lifted off where no runway lies ahead: keep the track
        return world::BankForTrack(holdTrackDeg_, GroundTrackDeg(s, env.weather), limitDeg);
    }
    world::RunwayOffset view = world::OffsetOf(*runway_, s.position);
    double offsetM = targets_.centrelineOffsetFt * kMetresPerFoot;
    double track = world::JoiningTrack(runway_->trueHeadingDeg, view.crossM, offsetM);
    return world::BankForTrack(track, GroundTrackDeg(s, env.weather), limitDeg);
}

// Rudder that swings the nose onto the ground track just before the wheels touch, unless the
// style lands in its crab.
double Autopilot::Decrab(const AircraftState& s, const Environment& env, double wheelsFt) const {
    if (targets_.keepCrab || wheelsFt >= 15.0) {
        return 0.0;
    }
    return Wrap180(GroundTrackDeg(s, env.weather) - s.airTrackDeg);
}

void Autopilot::StartFlare(const AircraftState& s, double wheelsFt) {
    double sinkFtS = -s.verticalSpeedMps * kFtPerM;
    double endFtS = FtPerS(targets_.touchdownSinkFpm);
    flareTauS_ = std::max(wheelsFt, 1.0) / std::max(sinkFtS - endFtS, 1.0);
    phase_ = PilotPhase::Flare;
}

Controls Autopilot::FlyApproach(const AircraftState& s, const Environment& env) {
    double wheelsFt = WheelsFt(s, env);
    if (targets_.goAroundHeightFt >= 0.0 && wheelsFt <= targets_.goAroundHeightFt) {
        phase_ = PilotPhase::GoAround;
        return FlyGoAround(s, env);
    }
    if (wheelsFt <= targets_.flareHeightFt) {
        StartFlare(s, wheelsFt);
        return FlyFlare(s, env);
    }
    if (runway_ == nullptr) {
        phase_ = PilotPhase::Holding;
        return FlyHolding(s, env);
    }
    world::RunwayOffset view = world::OffsetOf(*runway_, s.position);
    double pathM = (kAimPointM - view.alongM) * kTanPath;
    double vs = -GroundSpeedMps(s, env.weather) * kTanPath +
                kPathGain * (pathM - wheelsFt * kMetresPerFoot);
    Controls c;
    c.pitchDeg = PitchForVerticalSpeed(s, env, Clamp(vs, -8.0, 4.0));
    c.thrust = ThrustForSpeed(s, env, targets_.approachSpeedKt * kMpsPerKnot);
    double limit = wheelsFt > 500.0 ? 25.0 : (wheelsFt > 150.0 ? 12.0 : 5.0);
    c.bankDeg = FinalBank(s, env, wheelsFt, limit);
    c.sideslipDeg = Decrab(s, env, wheelsFt);
    c.groundHeadingDeg = s.headingDeg;
    return c;
}

Controls Autopilot::FlyFlare(const AircraftState& s, const Environment& env) {
    double wheelsFt = std::max(WheelsFt(s, env), 0.0);
    double sinkFtS = wheelsFt / flareTauS_ + FtPerS(targets_.touchdownSinkFpm);
    Controls c;
    double easing = -s.verticalSpeedMps / flareTauS_; // the sink the law takes off each second
    c.pitchDeg = PitchForVerticalSpeed(s, env, -sinkFtS * kMetresPerFoot, easing);
    c.thrust =
        targets_.idleInFlare ? 0.0 : ThrustForSpeed(s, env, targets_.approachSpeedKt * kMpsPerKnot);
    c.bankDeg = FinalBank(s, env, wheelsFt, 3.0);
    c.sideslipDeg = Decrab(s, env, wheelsFt);
    c.groundHeadingDeg = s.headingDeg;
    return c;
}

Controls Autopilot::FlyBounced(const AircraftState& s, const Environment& env) {
    double wheelsFt = std::max(WheelsFt(s, env), 0.0);
    if (!apexReached_ && (wheelsFt >= targets_.bounceHeightFt - 1.0 ||
                          (s.verticalSpeedMps <= 0.0 && wheelsFt > 3.0))) {
        apexReached_ = true;
    }
    double vsFtS = apexReached_ ? -(wheelsFt / 2.5 + 2.0)
                                : Clamp(0.8 * (targets_.bounceHeightFt - wheelsFt), 1.0, 6.0);
    Controls c;
    c.pitchDeg = PitchForVerticalSpeed(s, env, vsFtS * kMetresPerFoot);
    c.thrust = ThrustForSpeed(s, env, (targets_.approachSpeedKt - 8.0) * kMpsPerKnot);
    c.bankDeg = FinalBank(s, env, wheelsFt, 3.0);
    c.sideslipDeg = Decrab(s, env, wheelsFt);
    c.groundHeadingDeg = s.headingDeg;
    return c;
}

Controls Autopilot::FlyRollout(const AircraftState& s, const Environment& env, double dt) {
    Controls c;
    c.groundHeadingDeg = s.headingDeg;
    if (!s.onGround) { // lifted off again: the bounce the style asked for
        bounced_ = true;
        phase_ = PilotPhase::Bounced;
        return FlyBounced(s, env);
    }
    rollS_ += dt;
    bool bounceNow = targets_.bounceHeightFt > 0.0 && !bounced_;
    if (bounceNow) {
        c.pitchDeg = s.pitchDeg + 5.0;
        c.thrust = ThrustForSpeed(s, env, targets_.approachSpeedKt * kMpsPerKnot);
        bounced_ = rollS_ > 3.0; // never got airborne again: roll out as usual
        return c;
    }
    c.spoilers = true;
    c.brakes = rollS_ > 1.5 ? 1.0 : 0.0;
    if (runway_ != nullptr) {
        // Roll out on the line the style landed on: an off-centre landing stays off centre, so
        // the localizer reading the trainer asks for at touchdown shows it however late it comes.
        world::RunwayOffset view = world::OffsetOf(*runway_, s.position);
        double crossM = view.crossM - targets_.centrelineOffsetFt * kMetresPerFoot;
        c.groundHeadingDeg = Wrap360(runway_->trueHeadingDeg - Clamp(crossM * 0.2, -5.0, 5.0));
    }
    if (s.groundSpeedMps < 0.3) {
        phase_ = PilotPhase::Stopped;
    }
    return c;
}

Controls Autopilot::FlyGoAround(const AircraftState& s, const Environment& env) {
    double aglFt = HeightAboveGroundFt(s, env);
    double vsFpm = Clamp(2000.0 - aglFt, -1000.0, 1500.0);
    Controls c;
    c.pitchDeg = PitchForVerticalSpeed(s, env, vsFpm * kMpsPerFpm);
    c.thrust = aglFt < 1500.0
                   ? 1.0
                   : ThrustForSpeed(s, env, (targets_.approachSpeedKt + 20.0) * kMpsPerKnot);
    double course = runway_ != nullptr ? runway_->trueHeadingDeg : holdTrackDeg_;
    c.bankDeg = world::BankForTrack(course, GroundTrackDeg(s, env.weather), 15.0);
    c.groundHeadingDeg = s.headingDeg;
    return c;
}

Controls Autopilot::FlyHolding(const AircraftState& s, const Environment& env) {
    double vsFtS = Clamp(0.1 * (holdAltitudeFt_ - s.altitudeFt), -25.0, 25.0);
    Controls c;
    c.pitchDeg = PitchForVerticalSpeed(s, env, vsFtS * kMetresPerFoot);
    c.thrust = ThrustForSpeed(s, env, targets_.approachSpeedKt * kMpsPerKnot);
    c.bankDeg = world::BankForTrack(holdTrackDeg_, GroundTrackDeg(s, env.weather), 25.0);
    c.groundHeadingDeg = s.headingDeg;
    return c;
}

} // namespace simulator::flight

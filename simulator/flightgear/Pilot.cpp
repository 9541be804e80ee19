#include "simulator/flightgear/Pilot.h"

#include "simulator/flightgear/Mapping.h"
#include "simulator/world/PlacementRetry.h"
#include "simulator/world/TrackLaws.h"

#include <algorithm>
#include <cmath>

namespace simulator::flightgear {

namespace {

constexpr double kApproachKt = 62.0;
constexpr double kSlowingAboveKt = kApproachKt + 15.0; // idle and nearly level until below
constexpr double kGlidePathDeg = 3.0;
constexpr double kAimPastThresholdM = 300.0;
constexpr double kFeetPerMetre = 3.28084;
constexpr double kFpmPerKt = 101.2686;
constexpr double kWheelsAglFt = 4.1; // the c172p standing on its wheels
constexpr double kDegPerRad = 57.29577951308232;
// Position shows in the next frame and speed one later, but fgfs may drop the writes while it
// settles after its start: wait until a sample shows the aircraft there.
constexpr int kSettleFrames = 3;
constexpr int kMaxSettleFrames = 3600; // the gateway writes a placement again for 30 s
// Faster than this on the runway, the wing with its flaps down lifts off again at a touch of
// back pressure.
constexpr double kLiftsOffKt = 55.0;
// A float holds its speed with power down to this wheel height.
constexpr double kPowerOffFt = 3.0;
// A bounce: the climb and pitch asked for from the touch, and how long the wheels may stay on
// the ground before the pilot gives it up and rolls out.
constexpr double kBounceClimbFpm = 500.0;
constexpr double kBouncePitchDeg = 8.0;
constexpr double kMaxBounceS = 3.0;

// Within this much of the line flown, the pilot trims out what keeps it off the line (the
// propeller's swirl and torque, a wind): the trim grows by this share of the offset a second.
constexpr double kTrimWithinM = 30.0;
constexpr double kTrimPerS = 0.05;
constexpr double kMaxTrimM = 40.0;

struct FlareStyle {
    double startFt;      // wheel height at which the flare begins
    double tauS;         // sink rate asked for = wheel height / tau
    double endFpm;       // the sink the flare ends in
    double noseUpDeg;    // the pitch the nose is raised to, so the main wheels touch first
    double raiseDegPerS; // how fast it is raised
    double lineOffsetM;  // the line flown, right of the centre line positive
    double holdKt;       // the speed the throttle holds through the flare; 0: idle
    double bounceFt;     // at the first touch, full power and the nose up to lift this high
};

// Smooth flares early and lands gently on its main wheels. Firm closes the throttle high and
// holds the nose up: the aircraft slows and sinks at a steep idle glide onto its main wheels,
// never flared. Float holds the approach speed with power and eases the sink off over the
// runway for a long way.
// Offset lands as smooth does, beside the centre line; bounce as smooth does, and lifts off
// again at the first touch.
FlareStyle FlareOf(world::PilotStyle style) {
    switch (style) {
    case world::PilotStyle::Firm:
        return FlareStyle{120.0, 100.0, 900.0, 5.0, 1.0, 0.0, 0.0, 0.0};
    case world::PilotStyle::Float:
        return FlareStyle{60.0, 20.0, 10.0, 5.0, 0.0, 0.0, kApproachKt, 0.0};
    case world::PilotStyle::Offset:
        return FlareStyle{20.0, 2.0, 120.0, 5.0, 1.5, 20.0, 0.0, 0.0};
    case world::PilotStyle::Bounce:
        return FlareStyle{20.0, 2.0, 120.0, 5.0, 1.5, 0.0, 0.0, 8.0};
    default:
        return FlareStyle{20.0, 2.0, 120.0, 5.0, 1.5, 0.0, 0.0, 0.0};
    }
}

// Control surfaces bite with the square of the speed: gains are for 70 kt.
double SpeedScale(const StreamSample& s) {
    double kt = std::max(s.calibratedAirspeedKt, 35.0);
    return Clamp((70.0 * 70.0) / (kt * kt), 0.15, 1.5);
}

double TrackTrueDeg(const StreamSample& s) {
    return Wrap360(s.trackMagneticDeg + (s.headingTrueDeg - s.headingMagneticDeg));
}

bool AnyWheel(const StreamSample& s) {
    return s.wow[0] || s.wow[1] || s.wow[2];
}

} // namespace

const char* FgPilotPhaseName(FgPilotPhase phase) {
    switch (phase) {
    case FgPilotPhase::Waiting:
        return "waiting";
    case FgPilotPhase::Approach:
        return "approach";
    case FgPilotPhase::Flare:
        return "flare";
    case FgPilotPhase::Bounced:
        return "bounced";
    case FgPilotPhase::Rollout:
        return "rollout";
    case FgPilotPhase::Stopped:
        return "stopped";
    }
    return "waiting";
}

void FlightGearPilot::Engage(const world::Threshold* runway, const world::GeoPosition& at,
                             double headingTrueDeg) {
    runway_ = runway;
    placedAt_ = at;
    holdHeadingDeg_ = headingTrueDeg;
    phase_ = FgPilotPhase::Approach;
    settleFrames_ = 0;
    framesThere_ = 0;
    lastSimTime_ = -1.0;
    elevatorTrim_ = 0.0;
    throttleTrim_ = 0.3;
    lineTrimM_ = 0.0;
    bounced_ = false;
}

std::optional<PilotControls> FlightGearPilot::Fly(const StreamSample& s) {
    if (phase_ == FgPilotPhase::Waiting) {
        return std::nullopt;
    }
    double dt = lastSimTime_ < 0.0 ? 0.0 : s.simTimeSec - lastSimTime_;
    if (dt <= 0.0 || dt > 0.5) {
        dt = 1.0 / 30.0;
    }
    double pitchRate = (s.pitchDeg - lastPitchDeg_) / dt;
    lastSimTime_ = s.simTimeSec;
    lastPitchDeg_ = s.pitchDeg;
    if (Settling(s)) {
        // Still the aircraft as it was before the placement, or just placed: hold it at idle,
        // nose down a little against the pitch-up of an airliner's speed.
        holdAltitudeFt_ = s.altitudeFt;
        pitchBase_ = s.pitchDeg;
        lastPitchRate_ = 0.0;
        return PilotControls{0.05, 0.0, 0.0, 0.0, 0.0, 0.0};
    }
    lastPitchRate_ = pitchRate;
    NextPhase(s, dt);
    switch (phase_) {
    case FgPilotPhase::Approach:
        return Approach(s, dt);
    case FgPilotPhase::Flare:
        return Flare(s, dt);
    case FgPilotPhase::Bounced:
        return Bounced(s, dt);
    default:
        return Rollout(s);
    }
}

void FlightGearPilot::NextPhase(const StreamSample& s, double dt) {
    const FlareStyle f = FlareOf(style_);
    if (phase_ == FgPilotPhase::Approach && runway_ != nullptr && WheelHeightFt(s) <= f.startFt) {
        StartFlare(s);
    }
    if ((phase_ == FgPilotPhase::Approach || phase_ == FgPilotPhase::Flare) && AnyWheel(s)) {
        phase_ = f.bounceFt > 0.0 && !bounced_ ? FgPilotPhase::Bounced : FgPilotPhase::Rollout;
        bounceS_ = 0.0;
    }
    if (phase_ == FgPilotPhase::Bounced) {
        bounceS_ += dt;
        const bool topped = WheelHeightFt(s) >= f.bounceFt - 1.0 ||
                            (s.verticalSpeedFps <= 0.0 && WheelHeightFt(s) > 3.0);
        if (!AnyWheel(s) && topped) {
            bounced_ = true;
            StartFlare(s); // and lands again as the style flares
        } else if (AnyWheel(s) && bounceS_ > kMaxBounceS) {
            bounced_ = true; // it never lifted off: roll out
            phase_ = FgPilotPhase::Rollout;
        }
    }
    if (phase_ == FgPilotPhase::Rollout && s.groundspeedKt < 0.5) {
        phase_ = FgPilotPhase::Stopped;
    }
}

void FlightGearPilot::StartFlare(const StreamSample& s) {
    phase_ = FgPilotPhase::Flare;
    flareS_ = 0.0;
    flarePitchDeg_ = s.pitchDeg;
}

bool FlightGearPilot::Settling(const StreamSample& s) {
    if (settleFrames_ < 0) {
        return false;
    }
    ++settleFrames_;
    world::GeoPosition here{s.latitudeDeg, s.longitudeDeg};
    framesThere_ = world::DistanceM(here, placedAt_) < world::kPlacedWithinM ? framesThere_ + 1 : 0;
    if (settleFrames_ > kMaxSettleFrames || framesThere_ > kSettleFrames) {
        settleFrames_ = -1;
    }
    return true;
}

double FlightGearPilot::CourseDeg() const {
    return runway_ != nullptr ? runway_->trueHeadingDeg : holdHeadingDeg_;
}

double FlightGearPilot::CrossM(const StreamSample& s) const {
    if (runway_ == nullptr) {
        return 0.0;
    }
    return world::OffsetOf(*runway_, {s.latitudeDeg, s.longitudeDeg}).crossM;
}

// The track onto the style's line; near it, the trim takes out a steady offset.
double FlightGearPilot::TrackFor(const StreamSample& s, double dt) {
    const double off = CrossM(s) - FlareOf(style_).lineOffsetM;
    if (std::fabs(off) < kTrimWithinM) {
        lineTrimM_ = Clamp(lineTrimM_ + kTrimPerS * off * dt, -kMaxTrimM, kMaxTrimM);
    }
    return world::JoiningTrack(CourseDeg(), off + lineTrimM_, 0.0);
}

double FlightGearPilot::WheelHeightFt(const StreamSample& s) const {
    return s.altitudeAglFt - kWheelsAglFt;
}

// Down the 3-degree path to a point past the threshold, back onto it when above or below;
// level when there is no runway.
double FlightGearPilot::PathVerticalSpeedFpm(const StreamSample& s) const {
    if (runway_ == nullptr) {
        return Clamp(3.0 * (holdAltitudeFt_ - s.altitudeFt), -500.0, 500.0);
    }
    world::RunwayOffset v = world::OffsetOf(*runway_, {s.latitudeDeg, s.longitudeDeg});
    double toAimFt = std::max(kAimPastThresholdM - v.alongM, 0.0) * kFeetPerMetre;
    double slope = std::tan(kGlidePathDeg / kDegPerRad);
    double heightFt = s.altitudeFt - runway_->elevation;
    double onPathFpm = -s.groundspeedKt * kFpmPerKt * slope;
    return Clamp(onPathFpm + 2.5 * (slope * toAimFt - heightFt), -1000.0, 200.0);
}

// Pitch for the vertical speed (proportional and integral), elevator for the pitch (with its
// own trim integral and the pitch rate's damping).
double FlightGearPilot::ElevatorFor(const StreamSample& s, double vsTargetFpm, double dt,
                                    double pitchFloorDeg) {
    double vsError = vsTargetFpm - s.verticalSpeedFps * 60.0;
    pitchBase_ = Clamp(pitchBase_ + 0.002 * vsError * dt, -8.0, 12.0);
    double pitchCmd = Clamp(std::max(pitchBase_ + 0.01 * vsError, pitchFloorDeg), -8.0, 12.0);
    double pitchError = pitchCmd - s.pitchDeg; // nose up positive
    double scale = SpeedScale(s);
    elevatorTrim_ = Clamp(elevatorTrim_ - 0.03 * scale * pitchError * dt, -0.6, 0.6);
    return Clamp(elevatorTrim_ - scale * (0.06 * pitchError - 0.02 * lastPitchRate_), -1.0, 1.0);
}

// Throttle for an airspeed (proportional and integral).
double FlightGearPilot::ThrottleFor(const StreamSample& s, double kt, double dt) {
    double speedError = kt - s.calibratedAirspeedKt;
    throttleTrim_ = Clamp(throttleTrim_ + 0.01 * speedError * dt, 0.0, 1.0);
    return Clamp(throttleTrim_ + 0.05 * speedError, 0.0, 1.0);
}

double FlightGearPilot::AileronFor(const StreamSample& s, double bankTargetDeg) const {
    return Clamp(0.04 * SpeedScale(s) * (bankTargetDeg - s.rollDeg), -1.0, 1.0);
}

PilotControls FlightGearPilot::Approach(const StreamSample& s, double dt) {
    PilotControls c;
    c.aileron = AileronFor(s, world::BankForTrack(TrackFor(s, dt), TrackTrueDeg(s), 20.0));
    double ias = s.calibratedAirspeedKt;
    double vsTarget = PathVerticalSpeedFpm(s);
    if (ias > kSlowingAboveKt) {
        // Far too fast for this aircraft: idle, and hardly any descent until it slows.
        vsTarget = std::max(vsTarget, -200.0);
        c.throttle = 0.0;
    } else {
        c.throttle = ThrottleFor(s, kApproachKt, dt);
    }
    c.elevator = ElevatorFor(s, vsTarget, dt);
    c.flaps = ias < 75.0 ? 1.0 : (ias < 85.0 ? 0.666 : (ias < 105.0 ? 0.333 : 0.0));
    return c;
}

PilotControls FlightGearPilot::Flare(const StreamSample& s, double dt) {
    FlareStyle f = FlareOf(style_);
    PilotControls c;
    c.aileron = AileronFor(s, world::BankForTrack(TrackFor(s, dt), TrackTrueDeg(s), 5.0));
    double sink = std::max(f.endFpm, std::max(WheelHeightFt(s), 0.0) / f.tauS * 60.0);
    // The nose comes up steadily whatever the sink: held off at idle the aircraft slows and
    // settles onto its main wheels.
    flareS_ += dt;
    double floor = std::min(f.noseUpDeg, flarePitchDeg_ + f.raiseDegPerS * flareS_);
    c.elevator = ElevatorFor(s, -sink, dt, floor);
    // Power held to the last feet, then off: the aircraft settles slower, nose up.
    c.throttle =
        f.holdKt > 0.0 && WheelHeightFt(s) > kPowerOffFt ? ThrottleFor(s, f.holdKt, dt) : 0.0;
    c.flaps = 1.0;
    return c;
}

// Full power and the nose up from the touch until the wheels are as high as the style asks.
PilotControls FlightGearPilot::Bounced(const StreamSample& s, double dt) {
    PilotControls c;
    c.aileron = AileronFor(s, world::BankForTrack(TrackFor(s, dt), TrackTrueDeg(s), 5.0));
    c.elevator = ElevatorFor(s, kBounceClimbFpm, dt, kBouncePitchDeg);
    c.throttle = 1.0;
    c.flaps = 1.0;
    return c;
}

PilotControls FlightGearPilot::Rollout(const StreamSample& s) {
    PilotControls c;
    double course = world::JoiningTrack(CourseDeg(), CrossM(s) - FlareOf(style_).lineOffsetM, 0.0);
    c.rudder = Clamp(0.08 * Wrap180(course - s.headingTrueDeg), -1.0, 1.0);
    // The nose wheel down gently, but with no back pressure while still fast.
    c.elevator = s.wow[0] || s.calibratedAirspeedKt > kLiftsOffKt ? 0.0 : -0.2;
    c.flaps = 1.0;
    c.brakes = phase_ == FgPilotPhase::Stopped ? 1.0 : (s.wow[0] ? 0.7 : 0.0);
    return c;
}

} // namespace simulator::flightgear

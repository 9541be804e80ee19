// A generic twin-jet airliner with its gear down, as a point mass: the figures and the lift and
// drag curves both the flight model and the automatic pilot use. The figures are those of full
// flaps, the landing configuration; fewer flaps take lift and drag away.
#pragma once

namespace simulator::flight {

struct Airframe {
    static constexpr double kMassKg = 60000.0;
    static constexpr double kWingAreaM2 = 122.0;
    static constexpr double kMaxThrustN = 240000.0;
    static constexpr double kIdleThrust = 0.03; // of the maximum
    static constexpr double kLiftAtZeroAlpha = 1.25;
    static constexpr double kLiftPerDeg = 0.087;
    static constexpr double kMaxLift = 2.4;
    static constexpr double kSpoilerLift = -0.9;
    static constexpr double kBaseDrag = 0.075;
    static constexpr double kInducedDrag = 0.045;
    static constexpr double kSpoilerDrag = 0.08;
    // What full flaps add to the lift (at every angle of attack and at the stall) and the drag.
    static constexpr double kFlapLift = 0.8;
    static constexpr double kFlapDrag = 0.035;
    static constexpr double kSideForcePerDeg = 0.015;
    static constexpr double kRollingFriction = 0.015;
    static constexpr double kBrakeFriction = 0.3;
    // Height of the reference point above the ground when standing on the wheels.
    static constexpr double kGearHeightFt = 5.0;
};

// `flaps` is the share of full flaps out, 0 to 1.
double LiftCoefficient(double alphaDeg, bool spoilers, double flaps = 1.0);
double DragCoefficient(double liftCoefficient, double sideslipDeg, bool spoilers,
                       double flaps = 1.0);

// The angle of attack at which the wings carry `loadFactor` times the weight at a dynamic
// pressure (Pa), without spoilers and with full flaps.
double AlphaForLoad(double loadFactor, double dynamicPressurePa);

} // namespace simulator::flight

#include "simulator/flight/Airframe.h"

#include "simulator/UnitFactors.h"

#include <algorithm>

namespace simulator::flight {

double LiftCoefficient(double alphaDeg, bool spoilers, double flaps) {
    double missing = Airframe::kFlapLift * (1.0 - flaps);
    double cl = std::min(Airframe::kLiftAtZeroAlpha - missing + Airframe::kLiftPerDeg * alphaDeg,
                         Airframe::kMaxLift - missing);
    return spoilers ? cl + Airframe::kSpoilerLift : cl;
}

double DragCoefficient(double liftCoefficient, double sideslipDeg, bool spoilers, double flaps) {
    double cd = Airframe::kBaseDrag - Airframe::kFlapDrag * (1.0 - flaps) +
                Airframe::kInducedDrag * liftCoefficient * liftCoefficient +
                0.0004 * sideslipDeg * sideslipDeg;
    return spoilers ? cd + Airframe::kSpoilerDrag : cd;
}

double AlphaForLoad(double loadFactor, double dynamicPressurePa) {
    double weight = Airframe::kMassKg * kGravity;
    double cl = loadFactor * weight / (std::max(dynamicPressurePa, 1.0) * Airframe::kWingAreaM2);
    return (std::min(cl, Airframe::kMaxLift) - Airframe::kLiftAtZeroAlpha) / Airframe::kLiftPerDeg;
}

} // namespace simulator::flight

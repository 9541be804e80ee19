/*
 * Converts positions to runway coordinates and gives the height of the approach path at a distance
 * along them.
 */
#include "simulator/window/ApproachGeometry.h"

#include "simulator/UnitFactors.h"
#include "simulator/world/Geo.h"

#include <algorithm>

namespace simulator::window {

namespace {

constexpr double kAimPointM = 305.0;
constexpr double kTanPath = 0.052408;

} // namespace

QPointF RunwayPoint(const SourceView& view, double latitude, double longitude) {
    world::LineOffset o = world::OffsetAlong({view.runway.latitudeDeg, view.runway.longitudeDeg},
                                             view.runway.trueHeadingDeg, {latitude, longitude});
    return {o.alongM, o.crossM};
}

// At the threshold 305 m * 0.052408 is about 16 m, or 52 ft; beyond the aiming point it stays 0.
double PathHeightFt(double alongM) {
    return std::max(kAimPointM - alongM, 0.0) * kTanPath / kMetresPerFoot;
}

} // namespace simulator::window

// Where the aircraft and its track lie relative to the runway the window shows: metres along
// the landing direction from the threshold and to the right of the centre line.
#pragma once

#include "simulator/AircraftSource.h"

#include <QPointF>

namespace simulator::window {

// x along the runway (negative on the approach), y to the right of the centre line, metres.
QPointF RunwayPoint(const SourceView& view, double latitude, double longitude);
// The height of the 3-degree path to the aiming point, feet above the runway.
double PathHeightFt(double alongM);

} // namespace simulator::window

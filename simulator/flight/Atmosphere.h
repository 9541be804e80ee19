// Air density at the aircraft from the METAR's altimeter setting and temperature, so indicated
// airspeed falls below true airspeed on a hot day, at a low pressure and with height.
#pragma once

#include "simulator/world/MetarWeather.h"

namespace simulator::flight {

// Density in kg/m^3 at an altitude (feet above sea level), with the METAR temperature taken at
// the field elevation and the standard lapse rate above it.
double AirDensity(const world::Weather& weather, double fieldElevationFt, double altitudeFt);

// Indicated from true airspeed and back, for the given density (equivalent airspeed: the
// compressibility of air is negligible at approach speeds).
double IndicatedFromTrue(double trueSpeed, double density);
double TrueFromIndicated(double indicatedSpeed, double density);

} // namespace simulator::flight

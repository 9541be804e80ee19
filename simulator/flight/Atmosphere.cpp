#include "simulator/flight/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace simulator::flight {

namespace {

constexpr double kSeaLevelDensity = 1.225;
constexpr double kGasConstant = 287.05;
constexpr double kHpaPerInHg = 1013.25 / 29.92;
constexpr double kLapseCPerFt = 0.0019812;

} // namespace

double AirDensity(const world::Weather& weather, double fieldElevationFt, double altitudeFt) {
    double seaLevelPa = weather.altimeterInHg * kHpaPerInHg * 100.0;
    double ratio = std::max(1.0 - 6.8756e-6 * altitudeFt, 0.05);
    double pressurePa = seaLevelPa * std::pow(ratio, 5.2559);
    double temperatureK =
        weather.temperatureC - kLapseCPerFt * (altitudeFt - fieldElevationFt) + 273.15;
    return pressurePa / (kGasConstant * std::max(temperatureK, 150.0));
}

double IndicatedFromTrue(double trueSpeed, double density) {
    return trueSpeed * std::sqrt(density / kSeaLevelDensity);
}

double TrueFromIndicated(double indicatedSpeed, double density) {
    return indicatedSpeed / std::sqrt(density / kSeaLevelDensity);
}

} // namespace simulator::flight

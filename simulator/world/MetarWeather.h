// What the flight model takes from a METAR: the surface wind (gusts ignored), the temperature
// and the altimeter setting. Everything else in the report is weather the model does not fly in.
#pragma once

#include <string_view>

namespace simulator::world {

struct Weather {
    double windFromDeg = 0.0; // true direction the wind blows from
    double windSpeedKt = 0.0;
    double temperatureC = 15.0;
    double altimeterInHg = 29.92;
};

// Reads the groups it knows (dddssKT, dddssGggKT, VRBssKT, MPS and KMH winds, TT/DD with M for
// minus, Annnn and Qnnnn); groups missing or unreadable keep the standard values above.
Weather ParseMetarWeather(std::string_view metar);

} // namespace simulator::world

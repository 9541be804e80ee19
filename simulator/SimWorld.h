// Everything the clients share: the user aircraft and the weather they set.
#pragma once

#include "simulator/AircraftState.h"

#include <cstdint>
#include <string>

namespace vreksim {

struct WeatherState {
    bool globalMode = false;
    std::string metar;
    std::uint32_t seconds = 0;
};

struct SimWorld {
    AircraftState aircraft;
    WeatherState weather;
};

} // namespace vreksim

// Everything the clients share: the user aircraft and the weather they set.
#pragma once

#include "simulator/ServedAircraft.h"
#include "simulator/server/DataDefinition.h"
#include "simulator/server/InitPosition.h"
#include "simulator/server/StandIn.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace simulator::server {

struct WeatherState {
    bool globalMode = false;
    std::string metar;
    std::uint32_t seconds = 0;
};

// A Text call, until the window shows it.
struct TextShown {
    std::string text;
    double seconds = 0.0;
};

struct SimWorld {
    // The simulator every client is served as.
    const StandIn* standIn = &DefaultStandIn();
    ServedAircraft aircraft;
    WeatherState weather;
    // The last placement a client wrote, and how many there have been: the flight model
    // starts from each new one.
    InitPosition placement{};
    std::uint64_t placements = 0;
    std::vector<TextShown> texts;
    // The simulator's clock: milliseconds since local midnight, moved on by each frame.
    std::int64_t clockMs = 0;
    // Told of every element of data served: client id, definition, the aircraft it came from.
    std::function<void(int, const DataDefinition&, const ServedAircraft&)> served;
};

} // namespace simulator::server

// Which simulator vrek-sim stands in for (--as): the protocols it accepts, what its answer to
// the Open names, and whether on-screen text and weather have an effect there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace simulator::server {

struct StandIn {
    const char* name; // as --as takes it
    const char* applicationName;
    std::array<std::uint32_t, 4> applicationVersion;
    std::array<std::uint32_t, 4> simConnectVersion;
    std::uint32_t firstProtocol;
    std::uint32_t lastProtocol;
    // False where the simulator has retired the call: it is accepted and changes nothing.
    bool showsText;
    bool takesWeather;
};

// FSX, as vrek-sim has always answered.
const StandIn& DefaultStandIn();
// Null for a name that is none of them.
const StandIn* FindStandIn(std::string_view name);
// "fsx|p3d|msfs2020|msfs2024", for usage and messages.
std::string StandInNames();

} // namespace simulator::server

// Where the library connects, and to which simulator: SimConnect.cfg in the working directory,
// or the local default.
#pragma once

#include "platform/simconnect/SimulatorChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simconnect {

struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;
    SimulatorChoice simulator = DefaultSimulator();
};

// The address for a configuration index, read from the text of a SimConnect.cfg file:
// [SimConnect] for index 0, [SimConnect.N] for index N (falling back to [SimConnect]), with
// the keys Protocol (only IPv4), Address and Port, and the optional key Simulator naming the
// simulator spoken to. Nothing when the text gives no usable address for that index, or names
// a simulator the library does not know.
std::optional<ServerAddress> ParseConfig(std::string_view text, std::uint32_t configIndex);

// The address to connect to: from SimConnect.cfg in the working directory when that file
// exists (nothing when it exists but is unusable), otherwise 127.0.0.1:5557. The local index
// ignores the file, as its name says.
std::optional<ServerAddress> FindServerAddress(std::uint32_t configIndex);

} // namespace simconnect

// Where fgfs's props server listens: "HOST:PORT" on this machine only. fgfs takes commands
// from anyone who reaches that port, so the gateway never talks to another host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simulator::flightgear {

struct PropsAddress {
    std::uint16_t port = 0;
};

// 127.0.0.1 or localhost with a port from 1 to 65535; anything else answers nothing and says
// why in `error`.
std::optional<PropsAddress> ParsePropsAddress(std::string_view text, std::string& error);

} // namespace simulator::flightgear

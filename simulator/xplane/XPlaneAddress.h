// Where X-Plane's data interface listens: HOST[:PORT], HOST a numeric IPv4 address or
// localhost, PORT 49000 unless given. X-Plane takes DREF and PREL from anyone who reaches it,
// so a host off this machine is taken only when the user asked for one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simulator::xplane {

constexpr std::uint16_t kDefaultPort = 49000;

struct XPlaneAddress {
    std::uint32_t ipv4 = 0; // host order
    std::uint16_t port = kDefaultPort;
    bool loopback = true;
    std::string text; // as "a.b.c.d:port"
};

std::optional<XPlaneAddress> ParseXPlaneAddress(std::string_view text, bool remoteAllowed,
                                                std::string& error);

} // namespace simulator::xplane

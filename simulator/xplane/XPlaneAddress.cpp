/*
 * Splits the user's text at the first colon, then checks the port, the host and whether the host
 * is on this machine. The first check that fails sets the error and ends the parse.
 */
#include "simulator/xplane/XPlaneAddress.h"

#include <arpa/inet.h>
#include <charconv>
#include <netinet/in.h>

namespace simulator::xplane {

namespace {

constexpr std::uint32_t kLoopbackNet = 0x7f000000;
constexpr std::uint32_t kLoopbackMask = 0xff000000;

bool ParsePort(std::string_view digits, std::uint16_t& port) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The range is checked before the value is narrowed: 65536 would otherwise become port 0. The
    // end test refuses trailing text such as "49000x".
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value == 0 ||
        value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

std::optional<XPlaneAddress> ParseXPlaneAddress(std::string_view text, bool remoteAllowed,
                                                std::string& error) {
    XPlaneAddress a;
    std::string host(text.substr(0, text.find(':')));
    // Without a colon the default port stays; a colon with nothing after it is refused.
    if (std::size_t colon = text.find(':');
        colon != std::string_view::npos && !ParsePort(text.substr(colon + 1), a.port)) {
        error = "not a port number from 1 to 65535: " + std::string(text.substr(colon + 1));
        return std::nullopt;
    }
    in_addr parsed{};
    if (host == "localhost") {
        // inet_pton takes numeric addresses only and looks up no names, so this one name is
        // replaced first.
        host = "127.0.0.1";
    }
    if (inet_pton(AF_INET, host.c_str(), &parsed) != 1) {
        error = "not HOST[:PORT] with HOST an IPv4 address or localhost: " + std::string(text);
        return std::nullopt;
    }
    a.ipv4 = ntohl(parsed.s_addr);
    a.loopback = (a.ipv4 & kLoopbackMask) == kLoopbackNet;
    if (!a.loopback && !remoteAllowed) {
        error = "X-Plane at " + host +
                " is off this machine: give --xplane-remote as well to reach it (anyone on "
                "that network can then send vrek-sim frames as X-Plane's address)";
        return std::nullopt;
    }
    a.text = host + ":" + std::to_string(a.port);
    return a;
}

} // namespace simulator::xplane

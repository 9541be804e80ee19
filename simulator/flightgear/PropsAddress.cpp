#include "simulator/flightgear/PropsAddress.h"

#include <charconv>

namespace simulator::flightgear {

std::optional<PropsAddress> ParsePropsAddress(std::string_view text, std::string& error) {
    std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        error = "not HOST:PORT: " + std::string(text);
        return std::nullopt;
    }
    std::string_view host = text.substr(0, colon);
    std::string_view digits = text.substr(colon + 1);
    if (host != "127.0.0.1" && host != "localhost") {
        error = "FlightGear must run on this machine: the props server at " + std::string(host) +
                " is refused, since fgfs takes commands from anyone who reaches it (use "
                "127.0.0.1)";
        return std::nullopt;
    }
    unsigned port = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port == 0 ||
        port > 65535) {
        error = "not a port number: " + std::string(digits);
        return std::nullopt;
    }
    return PropsAddress{static_cast<std::uint16_t>(port)};
}

} // namespace simulator::flightgear

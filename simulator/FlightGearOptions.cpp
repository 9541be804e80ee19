#include "simulator/FlightGearOptions.h"

#include "simulator/flightgear/PropsAddress.h"

#include <charconv>

namespace simulator {

namespace {

bool ParsePortNumber(std::string_view text, std::uint16_t& port) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

OptionMatch ParseFlightGearOption(int argc, char** argv, int& i, FlightGearOptions& fg,
                                  std::string& error) {
    std::string_view arg = argv[i];
    if (arg == "--flightgear-args") {
        fg.printArgs = true;
        return OptionMatch::Taken;
    }
    if (arg != "--flightgear" && arg != "--fg-stream" && arg != "--fg-props" &&
        arg != "--fg-aircraft") {
        return OptionMatch::No;
    }
    if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return OptionMatch::Error;
    }
    std::string_view value = argv[++i];
    if (arg == "--flightgear") {
        if (!simulator::flightgear::ParsePropsAddress(value, error)) {
            return OptionMatch::Error;
        }
        fg.props = value;
    } else if (arg == "--fg-aircraft") {
        if (value.empty()) {
            error = "--fg-aircraft needs the name of fgfs's aircraft, such as c172p";
            return OptionMatch::Error;
        }
        fg.aircraft = value;
        fg.aircraftGiven = true;
    } else if (!ParsePortNumber(value, arg == "--fg-stream" ? fg.streamPort : fg.propsPort)) {
        error = "not a port number from 1 to 65535: " + std::string(value);
        return OptionMatch::Error;
    }
    return OptionMatch::Taken;
}

std::string CheckFlightGearOptions(const FlightGearOptions& fg) {
    if (!fg.props.empty() && fg.streamPort == 0) {
        return "--flightgear needs --fg-stream PORT, the port fgfs's generic output is sent to";
    }
    if (fg.props.empty() && !fg.printArgs && fg.streamPort != 0) {
        return "--fg-stream goes with --flightgear or --flightgear-args";
    }
    if (fg.props.empty() && fg.aircraftGiven) {
        return "--fg-aircraft goes with --flightgear";
    }
    if (!fg.printArgs && fg.propsPort != 0) {
        return "--fg-props goes with --flightgear-args";
    }
    return {};
}

} // namespace simulator

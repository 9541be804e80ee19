// vrek-sim's FlightGear options: the gateway to a running fgfs (--flightgear HOST:PORT,
// --fg-stream PORT, --fg-aircraft NAME) and the fgfs arguments it needs (--flightgear-args,
// --fg-props PORT).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace simulator {

struct FlightGearOptions {
    std::string props;              // HOST:PORT of fgfs's props server; empty: no gateway
    std::uint16_t streamPort = 0;   // --fg-stream; 0 until given
    std::uint16_t propsPort = 0;    // --fg-props, for --flightgear-args
    std::string aircraft = "c172p"; // --fg-aircraft: fgfs's aircraft, for its approach trim
    bool aircraftGiven = false;
    bool printArgs = false; // --flightgear-args
};

enum class OptionMatch { No, Taken, Error };

// Takes argv[i] (and its value, moving i on) when it is one of these options.
OptionMatch ParseFlightGearOption(int argc, char** argv, int& i, FlightGearOptions& fg,
                                  std::string& error);
// What is wrong with the whole of them once every option is read; empty when nothing.
std::string CheckFlightGearOptions(const FlightGearOptions& fg);

} // namespace simulator

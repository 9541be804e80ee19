// The fields of our generic-protocol file (resources/flightgear/Protocol/vrek.xml), in the order
// fgfs writes them on each line. The parser reads by this table; a test holds the file to it.
#pragma once

#include "simulator/flightgear/StreamSample.h"

#include <span>
#include <string_view>

namespace simulator::flightgear {

enum class FieldType { Double, Bool, Int };

// A value outside [low, high] is none an aircraft can have: the line carrying it is damaged
// and never served.
struct StreamField {
    std::string_view property; // FlightGear's property path
    FieldType type;
    void (*store)(StreamSample& s, double value);
    double low;
    double high;
};

std::span<const StreamField> StreamFields();

// The name fgfs knows the protocol by: --generic=...,vrek
inline constexpr std::string_view kProtocolName = "vrek";
// The counter our key binding raises, and the properties the text window reads.
inline constexpr std::string_view kHotKeyProperty = "/vrek/hot-key-count";
// Counted up by our Nasal each time a person moves a control with fgfs's keys or joystick.
inline constexpr std::string_view kHandControlProperty = "/vrek/hand-control-count";
inline constexpr std::string_view kTextProperty = "/vrek/text";
inline constexpr std::string_view kTextInProperty = "/vrek/text-in";
inline constexpr std::string_view kTextSecondsProperty = "/vrek/text-seconds";
inline constexpr std::string_view kTextSerialProperty = "/vrek/text-serial";

} // namespace simulator::flightgear

// One line of the generic output: the fields of StreamFields() separated by commas.
#pragma once

#include "simulator/flightgear/StreamSample.h"

#include <optional>
#include <string_view>

namespace simulator::flightgear {

// Nothing for a line with a field missing, one too many, one that is no number, or a number
// outside the field's bounds (none an aircraft can have, or a counter beyond a 32-bit int): a
// line cut short, damaged, forged or from another protocol file must never be served.
std::optional<StreamSample> ParseStreamLine(std::string_view line);

} // namespace simulator::flightgear

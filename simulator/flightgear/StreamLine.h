// One line of the generic output: the fields of StreamFields() separated by commas.
#pragma once

#include "simulator/flightgear/StreamSample.h"

#include <optional>
#include <string_view>

namespace simulator::flightgear {

// Nothing for a line with a field missing, one too many, or one that is no number: a line cut
// short or from another protocol file must never be served.
std::optional<StreamSample> ParseStreamLine(std::string_view line);

} // namespace simulator::flightgear

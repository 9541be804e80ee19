// What the served record may hold: finite values within the ranges a real aircraft can have.
// A write from a client or a command that would leave it outside is refused whole, so no
// client is ever served a value that is no number.
#pragma once

#include "simulator/ServedAircraft.h"

namespace simulator::server {

// The name of the first field out of its range, or null when every field is within.
const char* OutOfRangeField(const ServedAircraft& a);

} // namespace simulator::server

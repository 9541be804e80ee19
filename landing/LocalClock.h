// The local wall clock behind the flare marks and the grading's time of day. One function
// reads it, so tests and the replay tool can put their own time in its place.
#pragma once

#include <cstdint>

// Milliseconds since local midnight, 0 to 86,399,999.
using LocalClockCall = std::int32_t (*)();

// Null restores the system's local time.
void SetLocalClock(LocalClockCall clock);

std::int32_t LocalClockMs();

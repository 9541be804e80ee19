// The system's local time of day, the one reading behind the trainer's clock and vrek-sim's.
#pragma once

#include <cstdint>

namespace platform::localtime {

// Milliseconds since local midnight now, 0 to 86,399,999 (a leap second reads as 59).
std::int32_t SystemTimeOfDayMs();

} // namespace platform::localtime

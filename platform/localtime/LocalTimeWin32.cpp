#include "platform/localtime/LocalTime.h"

#include <windows.h>

namespace platform::localtime {

// The system keeps the local time of day to the millisecond itself, leap seconds left out.
std::int32_t SystemTimeOfDayMs() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000 + now.wMilliseconds;
}

} // namespace platform::localtime

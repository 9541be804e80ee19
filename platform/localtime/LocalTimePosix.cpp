#include "platform/localtime/LocalTime.h"

#include <algorithm>
#include <ctime>

namespace platform::localtime {

std::int32_t SystemTimeOfDayMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // A leap second reads as 59, so the count stays within one day.
    const int second = std::min(local.tm_sec, 59);
    return ((local.tm_hour * 60 + local.tm_min) * 60 + second) * 1000 +
           static_cast<std::int32_t>(now.tv_nsec / 1'000'000);
}

} // namespace platform::localtime

#include "landing/LocalClock.h"

#include "platform/localtime/LocalTime.h"

#include <atomic>

namespace {

std::int32_t SystemLocalClockMs() {
    return platform::localtime::SystemTimeOfDayMs();
}

std::atomic<LocalClockCall> g_localClock{&SystemLocalClockMs};

} // namespace

void SetLocalClock(LocalClockCall clock) {
    g_localClock.store(clock ? clock : &SystemLocalClockMs);
}

std::int32_t LocalClockMs() {
    return g_localClock.load(std::memory_order_relaxed)();
}

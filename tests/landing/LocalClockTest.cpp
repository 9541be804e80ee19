// The one clock behind the flare marks and the grading's time of day.
#include "landing/Landing.h"

#include <ctime>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

TEST(LocalClock, AReplacementTakesThePlaceOfTheSystemClockUntilRemoved) {
    // A reading no system clock gives, so each side of the switch is told apart.
    SetLocalClock([]() -> std::int32_t { return -5; });
    EXPECT_EQ(LocalClockMs(), -5);
    SetLocalClock(nullptr);
    const std::int32_t ms = LocalClockMs();
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 86'400'000);
}

TEST(LocalClock, ReadsTheLocalTimeOfDayNotUniversalTime) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the time zone from its own settings, not from TZ";
#else
    const char* saved = getenv("TZ");
    const std::string savedZone = saved ? saved : "";
    setenv("TZ", "VRK-5", 1); // five hours east of Greenwich, no summer time
    tzset();
    SetLocalClock(nullptr);
    // The clock the reading uses: time() may be a coarse clock that lags it by a tick.
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return t.tv_sec;
    };
    const std::time_t before = now();
    const std::int32_t ms = LocalClockMs();
    const std::time_t after = now();
    if (saved) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    const auto localSecond = [](std::time_t t) { return (t + 5 * 3600) % 86'400; };
    if (localSecond(after) < localSecond(before)) {
        GTEST_SKIP() << "local midnight passed during the reading";
    }
    EXPECT_GE(ms / 1000, localSecond(before));
    EXPECT_LE(ms / 1000, localSecond(after));
#endif
}

} // namespace

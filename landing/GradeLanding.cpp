#include "landing/GradeLanding.h"

#include "landing/LandingMonitor.h"
#include "landing/LocalClock.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <utility>

LandingResult g_landingResult;

namespace {

// One grade range, bounds inclusive. Ranges are tried best first, so a value earns a lower
// grade only outside every better range; a value in none of them fails.
template <class T> struct Tier {
    T low;
    T high;
    const char* grade;
};

template <class T> const char* GradeByTiers(T value, const Tier<T> (&tiers)[3]) {
    for (const Tier<T>& tier : tiers) {
        if (tier.low <= value && value <= tier.high) {
            return tier.grade;
        }
    }
    return "FAIL";
}

constexpr Tier<int> kSinkRateTiers[3] = {
    {0, 100, "Perfect!"}, {101, 200, "Great!"}, {201, 350, "Okay"}};
constexpr Tier<int> kFlareTiers[3] = {
    {900, 2000, "Perfect!"}, {700, 2600, "Great!"}, {500, 3200, "Okay"}};
constexpr Tier<int> kCenterlineTiers[3] = {
    {-4, 4, "Perfect!"}, {-8, 8, "Great!"}, {-12, 12, "Okay"}};
constexpr Tier<float> kPitchTiers[3] = {
    {1.0f, 6.0f, "Perfect!"}, {0.5f, 7.0f, "Great!"}, {0.1f, 8.0f, "Okay"}};
constexpr Tier<float> kBankTiers[3] = {
    {-1.0f, 1.0f, "Perfect!"}, {-3.0f, 3.0f, "Great!"}, {-5.0f, 5.0f, "Okay"}};
constexpr Tier<float> kSideslipTiers[3] = {
    {-2.0f, 2.0f, "Perfect!"}, {-5.0f, 5.0f, "Great!"}, {-10.0f, 10.0f, "Okay"}};

// "%.1f" in the C locale's notation, whatever locale the window has set.
std::string OneDecimal(float value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                   std::chars_format::fixed, 1);
    return std::string(text, end.ptr);
}

std::string TimeOfDay(std::int32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d : %02d", ms / 3'600'000, ms / 60'000 % 60,
                  ms / 1000 % 60);
    return text;
}

void SetRow(int index, std::string value, const char* grade) {
    g_landingResult.rows[index].value = std::move(value);
    g_landingResult.rows[index].grade = grade;
}

} // namespace

void GradeLanding() {
    const std::int32_t now = LocalClockMs();
    const std::int32_t distance = FlareDistanceFeet();
    const LandingMonitor& m = g_landingMonitor;
    const DecodedSample& snapshot = m.touchdownSnapshot;

    g_landingResult.rows[0].value = TimeOfDay(now);
    SetRow(1, std::to_string(snapshot.sinkRate),
           GradeByTiers<int>(snapshot.sinkRate, kSinkRateTiers));
    SetRow(2, std::to_string(distance), GradeByTiers(distance, kFlareTiers));
    if (m.localizerValid) {
        SetRow(3, std::to_string(m.centerlineDeviation),
               GradeByTiers(m.centerlineDeviation, kCenterlineTiers));
    } else {
        SetRow(3, "-", "-");
    }
    SetRow(4, std::to_string(snapshot.airspeed), "-");
    SetRow(5, OneDecimal(snapshot.noseUpPitch), GradeByTiers(snapshot.noseUpPitch, kPitchTiers));
    SetRow(6, OneDecimal(snapshot.bankAngle), GradeByTiers(snapshot.bankAngle, kBankTiers));
    SetRow(7, OneDecimal(snapshot.heading) + " [" + OneDecimal(snapshot.sideslip) + "]",
           GradeByTiers(snapshot.sideslip, kSideslipTiers));
    SetRow(8, std::to_string(m.maxSinkRate), m.maxSinkRate <= 1000 ? "Pass" : "FAIL");

    if (landing::ReportNotifier* notifier = landing::GetReportNotifier()) {
        notifier->PostReportNotice(g_landingResult);
    }
}

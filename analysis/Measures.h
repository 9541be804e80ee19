// The measures of one landing from its samples: pure functions, the same for the live analysis
// and for vrek-tool analyse. Heights are above the touchdown elevation, the altitude of the
// first on-ground sample, so neither the gear's height nor the terrain under the approach moves
// a gate.
#pragma once

#include "analysis/LandingRecord.h"

#include <cstddef>
#include <optional>
#include <span>

namespace analysis {

// The limits the gates judge by. Flight Safety Foundation, Approach-and-Landing Accident
// Reduction tool kit, "Recommended elements of a stabilized approach": sink rate no greater than
// 1000 ft/min, localizer and glide slope within one dot. The bank limit stands for its "only
// small changes in heading", a bound of our own.
struct GateCriteria {
    double maxSinkRateFpm = 1000.0;
    double maxBankDeg = 10.0;
    double maxDots = 1.0;
};
inline constexpr GateCriteria kGateCriteria{};
inline constexpr const char* kGateSource =
    "Flight Safety Foundation ALAR tool kit, recommended elements of a stabilized approach "
    "(sink rate <= 1000 ft/min; localizer and glide slope within one dot); bank <= 10 deg is "
    "our own bound for its 'only small changes in heading'";

inline constexpr double kTouchdownZoneFt = 3000.0;
inline constexpr double kAimingPointFt = 1000.0;
inline constexpr double kFloatHeightFt = 50.0;
inline constexpr double kFitSeconds = 1.0;
inline constexpr double kPeakGSeconds = 1.0;
inline constexpr double kCdiPerDot = 127.0 / 2.0;
inline constexpr double kGsiPerDot = 119.0 / 2.0;

// Every measure of the landing whose first on-ground sample is samples[contact]; the samples
// after the landing's end (the next approach) are not passed.
LandingMeasures MeasureLanding(std::span<const AnalysisSample> samples, std::size_t contact,
                               const std::optional<AnalysisRunway>& runway);

// The parts, each on the same samples and contact.
ContactPoint ContactAt(const AnalysisSample& s, const std::optional<AnalysisRunway>& runway);
void MeasureRate(std::span<const AnalysisSample> samples, std::size_t contact, LandingMeasures& m);
double PeakG(std::span<const AnalysisSample> samples, std::size_t contact);
std::vector<Bounce> Bounces(std::span<const AnalysisSample> samples, std::size_t contact,
                            const std::optional<AnalysisRunway>& runway);
void MeasureFloat(std::span<const AnalysisSample> samples, std::size_t contact, LandingMeasures& m);
ApproachGate GateAt(std::span<const AnalysisSample> samples, std::size_t contact, double gateFt);

} // namespace analysis

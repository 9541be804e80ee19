// Cuts the analysis samples into landings by the landing monitor's own rule (above 500 ft, then
// below 300 ft, then on the ground, then below half the last airborne airspeed), so the analysis
// has a record for each landing the monitor grades. A landing's record runs from the placement
// (or the first sample) to the stop: ground speed below 1 kt, the next placement, a climb above
// 500 ft, or the connection's end.
#pragma once

#include "analysis/AnalysisSample.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace analysis {

struct TrackedLanding {
    std::vector<AnalysisSample> samples;
    std::size_t contact = 0; // the first on-ground sample after the approach
};

class LandingTracker {
public:
    // Takes the next sample; a landing that ended before it (or with it) is returned.
    std::optional<TrackedLanding> Add(const AnalysisSample& s);
    // The connection ends: a graded landing still rolling is returned.
    std::optional<TrackedLanding> Finish();

    // A jump further than this between two samples is a placement.
    static constexpr double kPlacementJumpFt = 3000.0;
    // Before any approach, only the latest samples are kept.
    static constexpr std::size_t kMaxSamples = 108'000; // 30 minutes at 60 frames a second

private:
    enum class Phase { Idle, Airborne, Approach, Rollout };

    std::optional<TrackedLanding> TakeLanding();
    void Advance(const AnalysisSample& s);
    void Trim();

    Phase phase_ = Phase::Idle;
    std::vector<AnalysisSample> samples_;
    std::size_t contact_ = 0;
    std::int32_t snapshotAirspeed_ = 0; // whole knots, as the monitor holds it
    bool graded_ = false;
};

} // namespace analysis

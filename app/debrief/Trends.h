// The history's trends: for each runway and pattern, the touchdown rate, the touchdown point and
// the centre-line offset of its landings against the landing's number.
#pragma once

#include "app/debrief/LandingCharts.h"
#include "logbook/LogbookLanding.h"

#include <string>
#include <vector>

namespace debrief {

struct TrendGroup {
    std::string name; // "AIRPORT RUNWAY, PATTERN"
    std::vector<ChartPoint> rateFpm;
    std::vector<ChartPoint> pastThresholdFt; // only landings with an armed runway
    std::vector<ChartPoint> rightOfCentreFt;
};

// So many lines stay readable in one chart: the groups with the most landings are drawn.
inline constexpr std::size_t kMostTrendGroups = 8;

// The groups of `landings` (in the logbook's order), those with the most landings first, at most
// kMostTrendGroups.
std::vector<TrendGroup> Trends(const std::vector<const logbook::LandingSummary*>& landings);

} // namespace debrief

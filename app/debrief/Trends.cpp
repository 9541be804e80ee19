/*
 * Groups landings by airport, runway and pattern and collects each group's points, with the
 * landing's id as x. The largest groups are returned first and the smallest are dropped beyond the
 * limit.
 */
#include "app/debrief/Trends.h"

#include <algorithm>
#include <map>

namespace debrief {

std::vector<TrendGroup> Trends(const std::vector<const logbook::LandingSummary*>& landings) {
    std::map<std::string, TrendGroup> byName;
    for (const logbook::LandingSummary* s : landings) {
        const std::string name = s->airport + " " + s->runway + ", " + s->pattern;
        TrendGroup& group = byName[name];
        group.name = name;
        const double x = static_cast<double>(s->id);
        group.rateFpm.push_back({x, s->touchdownRateFpm});
        // An unknown offset is skipped, so these lists may be shorter than rateFpm.
        if (s->pastThresholdFt) {
            group.pastThresholdFt.push_back({x, *s->pastThresholdFt});
        }
        if (s->rightOfCentreFt) {
            group.rightOfCentreFt.push_back({x, *s->rightOfCentreFt});
        }
    }
    std::vector<TrendGroup> groups;
    groups.reserve(byName.size());
    for (auto& [name, group] : byName) {
        groups.push_back(std::move(group));
    }
    // rateFpm gets a point for every landing, so its size is the group's count. The stable sort
    // keeps equal groups in the map's name order.
    std::stable_sort(groups.begin(), groups.end(), [](const TrendGroup& a, const TrendGroup& b) {
        return a.rateFpm.size() > b.rateFpm.size();
    });
    if (groups.size() > kMostTrendGroups) {
        groups.resize(kMostTrendGroups);
    }
    return groups;
}

} // namespace debrief

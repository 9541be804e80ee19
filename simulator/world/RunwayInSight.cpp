/*
 * Picks the runway ahead anew at each Follow, even while a placed runway is the one shown.
 */
#include "simulator/world/RunwayInSight.h"

namespace simulator::world {

void RunwayInSight::Follow(const GeoPosition& p, double trueHeadingDeg) {
    // The flag forces the first lookup, before local_ has been filled.
    if (!looked_ || NeedsRefresh(local_, p)) {
        local_ = scenery_.Around(p);
        looked_ = true;
    }
    ahead_ = RunwayAhead(local_, p, trueHeadingDeg);
}

} // namespace simulator::world

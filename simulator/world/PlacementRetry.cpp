// Writing a placement again until it is taken, once a second and thirty times at most.
#include "simulator/world/PlacementRetry.h"

namespace simulator::world {

namespace {

constexpr auto kPlaceAgainEvery = std::chrono::seconds(1);
constexpr int kMaxPlacements = 30;

} // namespace

PlacementRetry::Step PlacementRetry::After(const GeoPosition& here, Clock::time_point now) {
    if (DistanceM(here, at_) < kPlacedWithinM) {
        return Step::Taken;
    }
    if (now - lastSent_ < kPlaceAgainEvery) {
        return Step::Wait;
    }
    if (sent_ >= kMaxPlacements) {
        return Step::GiveUp;
    }
    lastSent_ = now;
    ++sent_;
    return Step::Again;
}

} // namespace simulator::world

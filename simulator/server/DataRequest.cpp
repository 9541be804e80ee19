/*
 * Turns a request's origin and interval into a frame countdown, which ScheduleRequest must set
 * before RequestDue is called once per frame.
 */
#include "simulator/server/DataRequest.h"

#include "simulator/server/SimConstants.h"

namespace simulator::server {

namespace {

std::uint64_t FramesPerPeriod(const DataRequest& r) {
    return r.period == kPeriodSecond ? kFramesPerSecond : 1;
}

} // namespace

void ScheduleRequest(DataRequest& r) {
    r.sent = 0;
    r.lastBlock.clear();
    r.countdown = r.period == kPeriodOnce ? 0 : r.origin * FramesPerPeriod(r);
}

bool RequestDue(DataRequest& r) {
    if (r.countdown > 0) {
        --r.countdown;
        return false;
    }
    // The sending frame counts too: interval 2 in frames sets 2, so every third frame sends.
    r.countdown = (static_cast<std::uint64_t>(r.interval) + 1) * FramesPerPeriod(r) - 1;
    return true;
}

bool RequestFinished(const DataRequest& r) {
    if (r.period == kPeriodOnce) {
        return r.sent >= 1;
    }
    return r.limit > 0 && r.sent >= r.limit;
}

} // namespace simulator::server

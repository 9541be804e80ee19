/*
 * Releases frames at a fixed period, one a call, so a short delay is made up by frames in quick
 * succession.
 */
#include "simulator/flight/FramePacer.h"

#include "simulator/FrameRate.h"

namespace simulator::flight {

namespace {

constexpr auto kMaxLag = std::chrono::milliseconds(250);

} // namespace

FramePacer::FramePacer(SourceClock::time_point start, double rate)
    : period_(std::chrono::duration_cast<SourceClock::duration>(
          std::chrono::duration<double>(1.0 / (kFramesPerSecond * rate)))),
      next_(start + period_) {}

bool FramePacer::TakeDue(SourceClock::time_point now) {
    // After a longer halt the missed frames are dropped, which avoids a burst.
    if (now - next_ > kMaxLag) {
        next_ = now;
    }
    if (next_ > now) {
        return false;
    }
    next_ += period_;
    return true;
}

} // namespace simulator::flight

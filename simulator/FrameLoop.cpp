#include "simulator/FrameLoop.h"

#include "simulator/SimConstants.h"

namespace vreksim {

namespace {

constexpr auto kMaxLag = std::chrono::milliseconds(250);

} // namespace

FrameLoop::FrameLoop(SimServer& server, Clock::time_point start)
    : server_(server),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
              kFramesPerSecond),
      next_(start + period_) {}

FrameLoop::Clock::duration FrameLoop::UntilNextFrame(Clock::time_point now) const {
    return next_ > now ? next_ - now : Clock::duration::zero();
}

void FrameLoop::RunDueFrames(Clock::time_point now) {
    if (now - next_ > kMaxLag) {
        next_ = now;
    }
    while (next_ <= now) {
        Frame();
        next_ += period_;
    }
}

void FrameLoop::Frame() {
    ++frames_;
    server_.ServeFrame();
}

} // namespace vreksim

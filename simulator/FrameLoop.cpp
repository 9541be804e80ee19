#include "simulator/FrameLoop.h"

#include "simulator/server/SimConstants.h"

#include <utility>

namespace simulator {

namespace {

constexpr auto kMaxLag = std::chrono::milliseconds(250);

} // namespace

FrameLoop::FrameLoop(server::SimServer& server, Clock::time_point start, double rate,
                     std::function<bool()> beforeServe)
    : server_(server), beforeServe_(std::move(beforeServe)),
      period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (server::kFramesPerSecond * rate)))),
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
    if (!beforeServe_ || beforeServe_()) {
        server_.ServeFrame();
    }
}

} // namespace simulator

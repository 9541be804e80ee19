#include "simulator/FrameLoop.h"

#include <string>
#include <utility>

namespace simulator {

FrameLoop::FrameLoop(server::SimServer& server, server::SimWorld& world, AircraftSource& source,
                     std::function<void()> beforeFrame)
    : server_(server), source_(source), step_(world, source), beforeFrame_(std::move(beforeFrame)) {
}

void FrameLoop::RunReadyFrames(Clock::time_point now) {
    while (source_.FrameReady(now)) {
        Frame();
    }
}

void FrameLoop::Frame() {
    ++frames_;
    if (beforeFrame_) {
        beforeFrame_();
    }
    bool serve = step_.Advance();
    for (const std::string& input : source_.TakeInputEvents()) {
        server_.PressInput(input);
    }
    if (serve) {
        server_.ServeFrame();
    }
}

} // namespace simulator

/*
 * Makes a fixed set of link calls from its own thread at a steady tick and records the slowest set
 * and the latest start. The figures are written under the mutex after the calls, so a reader never
 * waits on a slow call.
 */
#include "tests/simlink/WindowProbe.h"

#include "platform/simport/SimPort.h"
#include "simlink/SimLink.h"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kMetar = "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992";

double Ms(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

} // namespace

// thread_ is the last member declared, so the text, tick, flag and mutex exist before Run starts
// using them.
WindowProbe::WindowProbe(std::size_t textBytes, std::chrono::milliseconds tick)
    : text_(textBytes, 'R'), tick_(tick), thread_([this] { Run(); }) {}

WindowProbe::~WindowProbe() {
    Stop();
}

void WindowProbe::Stop() {
    stop_.store(true);
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WindowProbe::Run() {
    auto due = Clock::now();
    while (!stop_.load()) {
        due += tick_;
        std::this_thread::sleep_until(due);
        const auto began = Clock::now();
        platform::simport::SimPort& port = platform::simport::CurrentSimPort();
        port.ShowText(text_, 45.0f);
        port.SetGlobalWeather(kMetar, 1);
        RequestPositionSample();
        const auto ended = Clock::now();
        std::lock_guard lock(mutex_);
        slowestCallMs_ = std::max(slowestCallMs_, Ms(ended - began));
        latestTickMs_ = std::max(latestTickMs_, Ms(began - due));
        ++ticks_;
        // With a 20 ms tick due at 100 and calls ending at 150, due becomes 130 and the next tick
        // is due at 150, not at 120.
        due = std::max(due, ended - tick_); // a late tick is not made up for by a burst
    }
}

double WindowProbe::SlowestCallMs() const {
    std::lock_guard lock(mutex_);
    return slowestCallMs_;
}

double WindowProbe::LatestTickMs() const {
    std::lock_guard lock(mutex_);
    return latestTickMs_;
}

std::size_t WindowProbe::Ticks() const {
    std::lock_guard lock(mutex_);
    return ticks_;
}

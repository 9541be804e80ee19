#include "simulator/FrameState.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace simulator {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::size_t kMaxTrack = 20000;
constexpr std::int64_t kTrackPointMs = 100;
constexpr double kDefaultTextSeconds = 10.0;
constexpr double kMaxTextSeconds = 3600.0;
constexpr std::size_t kMaxTexts = 16; // on screen at once

} // namespace

FrameState::FrameState(EventLog& log, const AircraftSource& source)
    : log_(log), clockMs_(source.ClockMs()) {
    source.Describe(view_);
}

void FrameState::SetHold(bool hold) {
    if (hold == hold_) {
        return;
    }
    hold_ = hold;
    log_.Write(Json{{"event", hold ? "paused" : "unpaused"}});
    std::lock_guard lock(viewMutex_);
    view_.paused = hold_ || !stoppedSource_.empty();
}

void FrameState::ShowText(const std::string& text, double seconds) {
    bool given = std::isfinite(seconds) && seconds > 0.0;
    pendingTexts_.push_back(
        {text, given ? std::min(seconds, kMaxTextSeconds) : kDefaultTextSeconds});
    if (pendingTexts_.size() > kMaxTexts) {
        pendingTexts_.erase(pendingTexts_.begin());
    }
}

void FrameState::AfterFrame(std::int64_t clockMs, const ServedAircraft& aircraft,
                            const AircraftSource& source) {
    Tick(clockMs);
    TakeTexts();
    FollowStop(source);
    std::lock_guard lock(viewMutex_);
    view_.aircraft = aircraft;
    ExtendTrack(aircraft);
    view_.texts.clear();
    for (const ShownText& t : texts_) {
        view_.texts.push_back(t.text);
    }
    view_.paused = hold_ || !stoppedSource_.empty();
    view_.stalled = source.Stalled();
    source.Describe(view_);
}

void FrameState::SetStalled(bool stalled) {
    std::lock_guard lock(viewMutex_);
    view_.stalled = stalled;
}

SourceView FrameState::View() const {
    std::lock_guard lock(viewMutex_);
    return view_;
}

// The source's clock is a time of day: across midnight it starts again from 0.
void FrameState::Tick(std::int64_t clockMs) {
    elapsedMs_ += ((clockMs - clockMs_) % kDayMs + kDayMs) % kDayMs;
    clockMs_ = clockMs;
}

// The followed simulator's stop is said apart from the pause command's hold: it names the
// source and why, and either one alone keeps the window showing PAUSED.
void FrameState::FollowStop(const AircraftSource& source) {
    std::optional<SourceStop> stop = source.Stopped();
    if (stop.has_value() != stoppedSource_.empty()) {
        return;
    }
    if (stop) {
        stoppedSource_ = stop->source;
        log_.Write(Json{{"event", "paused"},
                        {"source", stoppedSource_},
                        {"reason", std::string(stop->reason)}});
    } else {
        log_.Write(Json{{"event", "unpaused"}, {"source", stoppedSource_}});
        stoppedSource_.clear();
    }
}

void FrameState::TakeTexts() {
    for (const PendingText& t : pendingTexts_) {
        texts_.push_back({t.text, elapsedMs_ + static_cast<std::int64_t>(t.seconds * 1000.0)});
    }
    pendingTexts_.clear();
    std::erase_if(texts_, [this](const ShownText& t) { return t.untilMs <= elapsedMs_; });
    if (texts_.size() > kMaxTexts) { // the newest stay on screen
        texts_.erase(texts_.begin(), texts_.end() - kMaxTexts);
    }
}

void FrameState::ExtendTrack(const ServedAircraft& aircraft) {
    if (newFlight_) {
        newFlight_ = false;
        view_.track.clear();
    }
    bool due = view_.track.empty() || elapsedMs_ - lastPointMs_ >= kTrackPointMs;
    if (due && view_.track.size() < kMaxTrack) {
        view_.track.push_back({aircraft.latitude, aircraft.longitude, aircraft.altitude});
        lastPointMs_ = elapsedMs_;
    }
}

} // namespace simulator

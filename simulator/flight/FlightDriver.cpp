#include "simulator/flight/FlightDriver.h"

#include "platform/localtime/LocalTime.h"
#include "simulator/FrameRate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace simulator::flight {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::size_t kMaxTrack = 20000;
constexpr int kFramesPerTrackPoint = 6;
constexpr double kDefaultTextSeconds = 10.0;
constexpr double kMaxTextSeconds = 3600.0;
constexpr std::size_t kMaxTexts = 16; // on screen at once

// Frozen, the scenery only dresses the window, so a missing file is not worth a word.
Scenery LoadScenery(const FlightSetup& setup) {
    Scenery scenery;
    std::string error;
    if (scenery.LoadFile(setup.runwaysPath, error, setup.stopLoading) == LoadResult::Failed &&
        !setup.frozen) {
        std::fprintf(stderr,
                     "vrek-sim: cannot read the runway file %s: %s: flat ground at sea level, no "
                     "runways\n",
                     setup.runwaysPath.c_str(), error.c_str());
    }
    return scenery;
}

Json TouchdownJson(const TouchdownTruth& t) {
    return Json{{"event", "touchdown"},
                {"airport", t.airport},
                {"runway", t.runway},
                {"vertical_speed_fpm", t.verticalSpeedFpm},
                {"airspeed_kt", t.airspeedKt},
                {"pitch_deg", t.pitchDeg},
                {"bank_deg", t.bankDeg},
                {"heading_deg", t.headingDeg},
                {"track_deg", t.trackDeg},
                {"centerline_offset_ft", t.centerlineOffsetFt},
                {"past_threshold_ft", t.pastThresholdFt},
                {"g_force", t.gForce},
                {"cdi", t.cdi},
                {"flare_distance_ft", t.flareDistanceFt},
                {"flare_ms", t.flareMs}};
}

} // namespace

FlightDriver::FlightDriver(EventLog& log, const FlightSetup& setup, SourceClock::time_point start)
    : log_(log), frozen_(setup.frozen), pacer_(start, setup.rate),
      sim_(std::make_unique<Simulation>(LoadScenery(setup), setup.seed, setup.style)),
      startMs_(platform::localtime::SystemTimeOfDayMs()), clockMs_(startMs_) {
    view_.note = setup.note;
    ServedAircraft served;
    if (!frozen_) {
        sim_->WriteServed(served);
    }
    UpdateView(served);
}

FrameWait FlightDriver::Wait(SourceClock::time_point) const {
    return {-1, pacer_.NextDue()};
}

bool FlightDriver::FrameReady(SourceClock::time_point now) {
    return pacer_.TakeDue(now);
}

bool FlightDriver::Advance(ServedAircraft& served) {
    if (!paused_) {
        ++frames_;
    }
    clockMs_ = (startMs_ + static_cast<std::int64_t>(frames_) * 1000 / kFramesPerSecond) % kDayMs;
    if (!frozen_) {
        if (!paused_) {
            sim_->Step();
        }
        sim_->WriteServed(served);
        LogEvents();
    }
    UpdateView(served);
    return !paused_;
}

void FlightDriver::Place(const simulator::Placement& placement) {
    newFlight_ = true;
    if (!frozen_) {
        sim_->Place(placement);
    }
}

void FlightDriver::SetMetar(const std::string& metar) {
    metar_ = metar;
    if (!frozen_) {
        sim_->SetWeather(metar_);
    }
}

void FlightDriver::ShowText(const std::string& text, double seconds) {
    bool given = std::isfinite(seconds) && seconds > 0.0;
    pendingTexts_.push_back(
        {text, given ? std::min(seconds, kMaxTextSeconds) : kDefaultTextSeconds});
    if (pendingTexts_.size() > kMaxTexts) {
        pendingTexts_.erase(pendingTexts_.begin());
    }
}

bool FlightDriver::SetPilotStyle(std::string_view name) {
    std::optional<PilotStyle> style = ParsePilotStyle(name);
    if (!style) {
        return false;
    }
    sim_->SetPilotStyle(*style);
    log_.Write(Json{{"event", "pilot"}, {"style", PilotStyleName(*style)}});
    return true;
}

void FlightDriver::SetPaused(bool paused) {
    if (paused != paused_) {
        paused_ = paused;
        log_.Write(Json{{"event", paused ? "paused" : "resumed"}});
    }
}

bool FlightDriver::SetHandControls(const HandControls& h) {
    if (frozen_ || sim_->Style() != PilotStyle::Hand) {
        return false;
    }
    sim_->SetHandControls(h);
    return true;
}

bool FlightDriver::ApplyHandInput(const HandInput& input) {
    return SetHandControls(Applied(sim_->Hand(), input));
}

void FlightDriver::LogEvents() {
    for (const SimEvent& e : sim_->TakeEvents()) {
        if (e.kind == SimEvent::Kind::Touchdown) {
            log_.Write(TouchdownJson(e.touchdown));
        } else {
            log_.Write(Json{{"event", "stopped"}});
        }
    }
}

void FlightDriver::UpdateView(const ServedAircraft& served) {
    std::int64_t now = static_cast<std::int64_t>(frames_) * 1000 / kFramesPerSecond;
    for (const PendingText& t : pendingTexts_) {
        texts_.push_back({t.text, now + static_cast<std::int64_t>(t.seconds * 1000.0)});
    }
    pendingTexts_.clear();
    std::erase_if(texts_, [now](const ShownText& t) { return t.untilMs <= now; });
    if (texts_.size() > kMaxTexts) { // the newest stay on screen
        texts_.erase(texts_.begin(), texts_.end() - kMaxTexts);
    }

    std::lock_guard lock(viewMutex_);
    if (std::exchange(newFlight_, false)) {
        view_.track.clear();
    }
    view_.aircraft = served;
    if (frames_ % kFramesPerTrackPoint == 0 && view_.track.size() < kMaxTrack) {
        view_.track.push_back({served.latitude, served.longitude, served.altitude});
    }
    UpdateFlightView();
}

void FlightDriver::UpdateFlightView() {
    const Threshold* runway = sim_->Runway();
    view_.hasRunway = runway != nullptr;
    if (runway != nullptr) {
        view_.runway = {runway->record.label, runway->position.latitudeDeg,
                        runway->position.longitudeDeg, runway->trueHeadingDeg, runway->lengthM};
    }
    view_.metar = metar_.empty() ? sim_->Metar() : metar_;
    view_.style = frozen_ ? "frozen" : PilotStyleName(sim_->Style());
    view_.byHand = !frozen_ && sim_->Style() == PilotStyle::Hand;
    view_.phase = frozen_ || view_.byHand ? "" : PilotPhaseName(sim_->Phase());
    view_.paused = paused_;
    const HandControls& h = sim_->Hand();
    view_.hand = {h.elevator, h.aileron, h.throttle, h.brakes};
    view_.thrust = sim_->Aircraft().thrust;
    view_.flaps = sim_->Aircraft().flaps;
    view_.texts.clear();
    for (const ShownText& t : texts_) {
        view_.texts.push_back(t.text);
    }
}

SourceView FlightDriver::View() const {
    std::lock_guard lock(viewMutex_);
    return view_;
}

} // namespace simulator::flight

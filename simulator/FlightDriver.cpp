#include "simulator/FlightDriver.h"

#include "simulator/server/InitPosition.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace simulator {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::size_t kMaxTrack = 20000;
constexpr int kFramesPerTrackPoint = 6;
constexpr double kDefaultTextSeconds = 10.0;

// Frozen, the scenery only dresses the window, so a missing file is not worth a word.
flight::Scenery LoadScenery(const std::string& path, bool frozen) {
    flight::Scenery scenery;
    if (!scenery.LoadFile(path) && !frozen) {
        std::fprintf(stderr,
                     "vrek-sim: cannot read the runway file %s: flat ground at sea level, no "
                     "runways\n",
                     path.c_str());
    }
    return scenery;
}

Json TouchdownJson(const flight::TouchdownTruth& t) {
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
                {"cdi", t.cdi},
                {"flare_distance_ft", t.flareDistanceFt},
                {"flare_ms", t.flareMs}};
}

flight::InitialPosition ToInitialPosition(const server::InitPosition& p) {
    flight::InitialPosition i;
    i.latitudeDeg = p.Latitude;
    i.longitudeDeg = p.Longitude;
    i.altitudeFt = p.Altitude;
    i.pitchDeg = p.Pitch;
    i.bankDeg = p.Bank;
    i.headingDeg = p.Heading;
    i.onGround = p.OnGround != 0;
    i.keepAirspeed = p.Airspeed == server::kAirspeedKeep;
    i.airspeedKt =
        p.Airspeed == server::kAirspeedCruise ? server::kCruiseAirspeedKnots : p.Airspeed;
    return i;
}

} // namespace

std::int64_t LocalTimeOfDayMs() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000LL + ms.count();
}

FlightDriver::FlightDriver(server::SimWorld& world, EventLog& log, const FlightSetup& setup)
    : world_(world), log_(log), frozen_(setup.frozen),
      sim_(std::make_unique<flight::Simulation>(LoadScenery(setup.runwaysPath, setup.frozen),
                                                setup.seed, setup.style)),
      startMs_(LocalTimeOfDayMs()) {
    view_.note = setup.note;
    world_.clockMs = startMs_;
    if (!frozen_) {
        WriteAircraft();
    }
    UpdateView();
}

void FlightDriver::Frame() {
    if (!paused_) {
        ++frames_;
    }
    world_.clockMs =
        (startMs_ + static_cast<std::int64_t>(frames_) * 1000 / flight::kFramesPerSecond) % kDayMs;
    if (!frozen_) {
        TakeClientChanges();
        if (!paused_) {
            sim_->Step();
        }
        WriteAircraft();
        LogEvents();
    }
    UpdateView();
}

bool FlightDriver::SetPilotStyle(std::string_view name) {
    std::optional<flight::PilotStyle> style = flight::ParsePilotStyle(name);
    if (!style) {
        return false;
    }
    sim_->SetPilotStyle(*style);
    log_.Write(Json{{"event", "pilot"}, {"style", flight::PilotStyleName(*style)}});
    return true;
}

void FlightDriver::SetPaused(bool paused) {
    if (paused != paused_) {
        paused_ = paused;
        log_.Write(Json{{"event", paused ? "paused" : "resumed"}});
    }
}

bool FlightDriver::SetHandControls(const flight::HandControls& h) {
    if (frozen_ || sim_->Style() != flight::PilotStyle::Hand) {
        return false;
    }
    sim_->SetHandControls(h);
    return true;
}

bool FlightDriver::ApplyHandInput(const flight::HandInput& input) {
    return SetHandControls(flight::Applied(sim_->Hand(), input));
}

void FlightDriver::TakeClientChanges() {
    if (world_.placements != placements_) {
        placements_ = world_.placements;
        sim_->Place(ToInitialPosition(world_.placement));
    }
    if (world_.weather.metar != metar_) {
        metar_ = world_.weather.metar;
        sim_->SetWeather(metar_);
    }
}

void FlightDriver::WriteAircraft() {
    const flight::SimVariables& v = sim_->Variables();
    AircraftState& a = world_.aircraft;
    a.latitude = v.latitudeDeg;
    a.longitude = v.longitudeDeg;
    a.altitude = v.altitudeFt;
    a.groundAltitude = v.altitudeFt - v.altAboveGroundFt;
    a.pitch = v.pitchDeg;
    a.bank = v.bankDeg;
    a.headingTrue = v.headingTrueDeg;
    a.magneticVariation = v.variationDeg;
    a.groundTrackTrue = v.groundTrackTrueDeg;
    a.groundVelocity = v.groundVelocityKt;
    a.airspeedIndicated = v.airspeedIndicatedKt;
    a.airspeedTrue = v.airspeedTrueKt;
    a.verticalSpeed = v.verticalSpeedFpm;
    a.simOnGround = v.simOnGround != 0.0;
    a.nav[0].hasLocalizer = v.navHasLocalizer != 0.0;
    a.nav[0].cdi = v.navCdi;
}

void FlightDriver::LogEvents() {
    for (const flight::SimEvent& e : sim_->TakeEvents()) {
        if (e.kind == flight::SimEvent::Kind::Touchdown) {
            log_.Write(TouchdownJson(e.touchdown));
        } else {
            log_.Write(Json{{"event", "stopped"}});
        }
    }
}

void FlightDriver::UpdateView() {
    std::int64_t now = static_cast<std::int64_t>(frames_) * 1000 / flight::kFramesPerSecond;
    for (const server::TextShown& t : world_.texts) {
        double seconds = t.seconds > 0.0 ? t.seconds : kDefaultTextSeconds;
        texts_.push_back({t.text, now + static_cast<std::int64_t>(seconds * 1000.0)});
    }
    world_.texts.clear();
    std::erase_if(texts_, [now](const ShownText& t) { return t.untilMs <= now; });

    std::lock_guard lock(viewMutex_);
    if (world_.placements != viewPlacements_) {
        viewPlacements_ = world_.placements;
        view_.track.clear(); // a new flight
    }
    view_.aircraft = world_.aircraft;
    if (frames_ % kFramesPerTrackPoint == 0 && view_.track.size() < kMaxTrack) {
        view_.track.push_back(
            {world_.aircraft.latitude, world_.aircraft.longitude, world_.aircraft.altitude});
    }
    const flight::Threshold* runway = sim_->Runway();
    view_.hasRunway = runway != nullptr;
    if (runway != nullptr) {
        view_.runway = *runway;
    }
    view_.metar = world_.weather.metar.empty() ? sim_->Metar() : world_.weather.metar;
    view_.style = frozen_ ? "frozen" : flight::PilotStyleName(sim_->Style());
    view_.byHand = !frozen_ && sim_->Style() == flight::PilotStyle::Hand;
    view_.phase = frozen_ || view_.byHand ? "" : flight::PilotPhaseName(sim_->Phase());
    view_.paused = paused_;
    view_.hand = sim_->Hand();
    view_.thrust = sim_->Aircraft().thrust;
    view_.flaps = sim_->Aircraft().flaps;
    view_.texts.clear();
    for (const ShownText& t : texts_) {
        view_.texts.push_back(t.text);
    }
}

FlightView FlightDriver::View() const {
    std::lock_guard lock(viewMutex_);
    return view_;
}

} // namespace simulator

/*
 * Runs the built-in simulation as an aircraft source. A pacer says when a frame is due; advancing
 * a frame moves the clock, steps the simulation, copies its state to the served record and logs
 * its events, in that order. Commands for placement, weather, pilot style and hand controls act on
 * the same simulation. Frozen, the clock still moves, but commands are refused or leave the
 * simulation alone. The simulation is built even then, because Describe reads it in both modes.
 */
#include "simulator/flight/FlightDriver.h"

#include "platform/localtime/LocalTime.h"
#include "simulator/FrameRate.h"

#include <cstdio>

namespace simulator::flight {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr const char* kFrozenRefusal = "no flight model: vrek-sim runs --frozen";

// Frozen, the scenery only dresses the window, so a missing file is not worth a word.
world::Scenery LoadScenery(const FlightSetup& setup) {
    world::Scenery scenery;
    std::string error;
    // Whatever the result, the scenery is returned as it then stands; a failure is reported at
    // most, and the run goes on.
    if (scenery.LoadFile(setup.runwaysPath, error, setup.stopLoading) ==
            world::LoadResult::Failed &&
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

// clockMs_ copies startMs_, so startMs_ has to stay declared before it in the class. A start by
// hand has no automatic style to return to, so smooth takes that place.
FlightDriver::FlightDriver(EventLog& log, const FlightSetup& setup, SourceClock::time_point start)
    : log_(log), frozen_(setup.frozen), pacer_(start, setup.rate),
      sim_(std::make_unique<Simulation>(LoadScenery(setup), setup.seed, setup.style)),
      startMs_(platform::localtime::SystemTimeOfDayMs()), clockMs_(startMs_), note_(setup.note),
      automatic_(setup.style == world::PilotStyle::Hand ? world::PilotStyle::Smooth : setup.style) {
}

FrameWait FlightDriver::Wait(SourceClock::time_point) const {
    return {-1, pacer_.NextDue()};
}

bool FlightDriver::FrameReady(SourceClock::time_point now) {
    return pacer_.TakeDue(now);
}

bool FlightDriver::Advance(ServedAircraft& served, bool hold) {
    if (!hold) {
        ++frames_;
    }
    // Worked out from the frame total, not by adding a rounded step, so rounding does not build
    // up: at 60 frames a second, frames 1, 2 and 3 give 16, 33 and 50 ms. The remainder by kDayMs
    // wraps the clock at midnight.
    clockMs_ = (startMs_ + static_cast<std::int64_t>(frames_) * 1000 / kFramesPerSecond) % kDayMs;
    if (!frozen_) {
        if (!hold) {
            sim_->Step();
        }
        // Runs on hold as well, so the served record can follow a placement made while no step is
        // taken.
        sim_->WriteServed(served);
        LogEvents();
    }
    return true;
}

void FlightDriver::Place(const simulator::WrittenPlacement& placement) {
    if (!frozen_) {
        sim_->Place(placement);
    }
}

void FlightDriver::SetMetar(const std::string& metar) {
    // Kept even when frozen, because Describe shows this text in preference to the simulation's
    // own.
    metar_ = metar;
    if (!frozen_) {
        sim_->SetWeather(metar_);
    }
}

bool FlightDriver::SetPilotStyle(std::string_view name, std::string& refusal) {
    if (frozen_) {
        refusal = kFrozenRefusal;
        return false;
    }
    std::optional<world::PilotStyle> style = world::ParsePilotStyle(name);
    if (!style) {
        refusal = "not a pilot style: " + std::string(name) + " (" + world::PilotStyleNames() + ")";
        return false;
    }
    Fly(*style);
    return true;
}

bool FlightDriver::TakeOver(std::string& refusal) {
    if (frozen_) {
        refusal = kFrozenRefusal;
        return false;
    }
    // Works as a switch: from smooth it goes to hand, and the next call goes back to smooth, which
    // automatic_ still holds.
    Fly(sim_->Style() == world::PilotStyle::Hand ? automatic_ : world::PilotStyle::Hand);
    return true;
}

void FlightDriver::Fly(world::PilotStyle style) {
    // Hand is not remembered, or TakeOver would have no other style to return to.
    if (style != world::PilotStyle::Hand) {
        automatic_ = style;
    }
    sim_->SetPilotStyle(style);
    log_.Write(Json{{"event", "pilot"}, {"style", world::PilotStyleName(style)}});
}

bool FlightDriver::MoveHandControls(const std::vector<HandInput>& inputs, std::string& refusal) {
    if (frozen_) {
        refusal = kFrozenRefusal;
        return false;
    }
    if (sim_->Style() != world::PilotStyle::Hand) {
        refusal = "control needs the hand pilot: --pilot hand or "
                  "{\"cmd\":\"pilot\",\"style\":\"hand\"}";
        return false;
    }
    // The inputs change a copy in order, so a step builds on the input before it: a throttle set
    // to 0.95 and then stepped by 0.1 ends at 1, the limit of its travel.
    HandControls h = sim_->Hand();
    for (const HandInput& input : inputs) {
        h = Applied(h, input);
    }
    sim_->SetHandControls(h);
    return true;
}

void FlightDriver::LogEvents() {
    for (const SimEvent& e : sim_->TakeEvents()) {
        if (e.kind == SimEvent::Kind::Touchdown) {
            log_.Write(TouchdownJson(e.touchdown));
        } else {
            // Every kind but Touchdown ends up here, so a new kind needs a branch of its own.
            log_.Write(Json{{"event", "stopped"}});
        }
    }
}

void FlightDriver::Describe(SourceView& view) const {
    const world::Threshold* runway = sim_->Runway();
    view.hasRunway = runway != nullptr;
    if (runway != nullptr) {
        view.runway = {std::string(runway->Label()), runway->position.latitudeDeg,
                       runway->position.longitudeDeg, runway->trueHeadingDeg, runway->lengthM};
    }
    view.metar = metar_.empty() ? sim_->Metar() : metar_;
    view.style = frozen_ ? "frozen" : world::PilotStyleName(sim_->Style());
    // Set before the phase and the hand-over, which both read it.
    view.byHand = !frozen_ && sim_->Style() == world::PilotStyle::Hand;
    view.phase = frozen_ || view.byHand ? "" : PilotPhaseName(sim_->Phase());
    view.handOver = frozen_ ? HandOver::None : view.byHand ? HandOver::ToPilot : HandOver::ToHand;
    view.note = note_;
    const HandControls& h = sim_->Hand();
    view.hand = {h.elevator, h.aileron, h.throttle, h.brakes};
    view.thrust = sim_->Aircraft().thrust;
    view.flaps = sim_->Aircraft().flaps;
    view.gearHeightFt = Airframe::kGearHeightFt;
}

} // namespace simulator::flight

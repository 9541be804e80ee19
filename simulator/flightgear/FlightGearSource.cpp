#include "simulator/flightgear/FlightGearSource.h"

#include "platform/localtime/LocalTime.h"
#include "simulator/flightgear/Mapping.h"
#include "simulator/flightgear/StreamLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace simulator::flightgear {

namespace {

using namespace std::chrono_literals;

// fgfs renders 60 frames a second; a frame can take 70 ms and a scenery load longer, so only
// half a second without a line is a stall.
constexpr auto kStallAfter = 500ms;
// How often to look again at the props server while nothing else wakes the loop.
constexpr auto kPropsPoll = 250ms;
constexpr double kDefaultTextSeconds = 10.0;
const char* const kHotKeyInput = "ctrl+shift+A";
// A rendered frame now and then carries no flight-model step; only this many lines in a row
// with the same clock mean that the flight model has stopped.
constexpr int kStillLinesForPause = 6;
// Dropped lines are said at most this often while a flood lasts.
constexpr auto kDroppedSaidEvery = std::chrono::seconds(1);

void Send(PropsClient& props, const std::vector<PropertyWrite>& writes) {
    for (const PropertyWrite& w : writes) {
        props.Set(w.path, w.value);
    }
}

} // namespace

FlightGearSource::FlightGearSource(EventLog& log, const GatewaySetup& setup)
    : log_(log), setup_(setup), props_(setup.propsPort) {
    std::string error;
    if (scenery_.LoadFile(setup.runwaysPath, error) != world::LoadResult::Loaded) {
        std::fprintf(stderr,
                     "vrek-sim: cannot read the runway file %s: %s: placements leave NAV1 "
                     "as it is\n",
                     setup.runwaysPath.c_str(), error.c_str());
    }
    style_ = "flightgear";
    trim_ = ApproachTrimFor(setup.aircraft);
    if (setup.pilot) {
        pilot_.emplace(*setup.pilot);
        style_ = world::PilotStyleName(*setup.pilot);
    }
}

bool FlightGearSource::Start(std::string& error) {
    if (!stream_.Bind(setup_.streamPort, error)) {
        return false;
    }
    lastLine_ = SourceClock::now();
    clockMs_ = platform::localtime::SystemTimeOfDayMs();
    log_.Write(Json{{"event", "flightgear"},
                    {"props", "127.0.0.1:" + std::to_string(setup_.propsPort)},
                    {"stream", "127.0.0.1:" + std::to_string(stream_.port())},
                    {"aircraft", setup_.aircraft},
                    {"table", trim_ ? setup_.aircraft : ""}});
    return true;
}

FrameWait FlightGearSource::Wait(SourceClock::time_point now) const {
    SourceClock::time_point deadline = now + kPropsPoll;
    if (!stalled_) {
        deadline = std::min(deadline, lastLine_ + kStallAfter);
    }
    return FrameWait{stream_.fd(), deadline, props_.WatchedFd()};
}

bool FlightGearSource::FrameReady(SourceClock::time_point now) {
    // The sockets are read once for each `now`: lines that come while this turn's frames run
    // wait for the next turn, so a flood cannot keep the frame loop from its other inputs.
    if (now != takenAt_) {
        takenAt_ = now;
        TakeLines(now);
        PollProps(now);
    }
    if (nextPending_ < pending_.size()) {
        if (stalled_) {
            stalled_ = false;
            log_.Write(Json{{"event", "unstalled"}, {"source", "flightgear"}});
        }
        return true;
    }
    if (!stalled_ && now - lastLine_ >= kStallAfter) {
        stalled_ = true;
        log_.Write(Json{{"event", "stalled"},
                        {"source", "flightgear"},
                        {"reason", last_ ? "no line from FlightGear for 0.5 s"
                                         : "no line from FlightGear yet"}});
    }
    if (stalled_ && !props_.Connected()) {
        stream_.ForgetSender(); // fgfs is gone: the one started next sends from another port
    }
    return false;
}

void FlightGearSource::TakeLines(SourceClock::time_point now) {
    if (nextPending_ == pending_.size()) {
        pending_.clear(); // keeps its room: a steady stream allocates nothing
        nextPending_ = 0;
    }
    for (const std::string& line : stream_.TakeLines()) {
        std::optional<StreamSample> sample = ParseStreamLine(line);
        if (!sample) {
            // A line of another protocol file, or cut: said once, never served.
            if (badLines_++ == 0) {
                log_.Write(Json{{"event", "flightgear_bad_line"}, {"line", Quoted(line)}});
            }
            continue;
        }
        pending_.push_back(*sample);
        lastLine_ = now;
    }
    ReportStream(now);
}

void FlightGearSource::ReportStream(SourceClock::time_point now) {
    if (std::optional<StreamSender> refused = stream_.TakeRefusedSender()) {
        log_.Write(Json{{"event", "flightgear_foreign_sender"},
                        {"sender", SenderText(*refused)},
                        {"accepted", SenderText(stream_.accepted().value_or(StreamSender{}))},
                        {"note", "lines from any sender but FlightGear's are dropped"}});
    }
    if (stream_.dropped() > droppedSaid_ && now - droppedSaidAt_ >= kDroppedSaidEvery) {
        droppedSaid_ = stream_.dropped();
        droppedSaidAt_ = now;
        log_.Write(Json{{"event", "flightgear_lines_dropped"},
                        {"dropped", droppedSaid_},
                        {"note", "lines came faster than frames are served: the latest are kept"}});
    }
}

void FlightGearSource::PollProps(SourceClock::time_point now) {
    switch (props_.Poll(now)) {
    case PropsClient::Change::Connected:
        log_.Write(Json{{"event", "flightgear_props"}, {"state", "connected"}});
        break;
    case PropsClient::Change::Lost:
        log_.Write(Json{{"event", "flightgear_props"}, {"state", "lost"}});
        stream_.ForgetSender();
        break;
    case PropsClient::Change::None:
        break;
    }
}

bool FlightGearSource::Advance(ServedAircraft& served, bool hold) {
    if (nextPending_ == pending_.size()) {
        return false;
    }
    StreamSample sample = pending_[nextPending_++];
    const bool ran = FlightModelRan(sample);
    CountHotKey(sample);
    WatchHands(sample);
    clockMs_ = platform::localtime::SystemTimeOfDayMs();
    last_ = sample;
    MapSample(sample, served);
    sight_.Follow({sample.latitudeDeg, sample.longitudeDeg}, sample.headingTrueDeg);
    if (sample.wow[0] && sample.wow[1] && sample.wow[2]) {
        gearHeightFt_ = sample.altitudeAglFt;
    }
    PlaceAgainIfNotTaken(sample);
    if (pilot_ && ran && !hold) {
        FlyPilot(sample);
    }
    return ran;
}

// A line whose flight-model clock has not moved shows the frame before it again and is not
// served. fgfs paused, or its clock standing still for some lines, is a pause of the simulator;
// the trainer's wall clock goes on meanwhile. A clock that goes back is a new fgfs run.
bool FlightGearSource::FlightModelRan(const StreamSample& s) {
    const bool moved = !last_ || s.simTimeSec != last_->simTimeSec;
    if (last_ && s.simTimeSec < last_->simTimeSec && pilot_) {
        // fgfs started again: its aircraft is a new one, parked where fgfs starts it.
        pilot_->Disengage();
        SayPilotPhase();
    }
    stillLines_ = moved ? 0 : stillLines_ + 1;
    const char* reason = s.frozen ? "FlightGear is paused"
                         : stillLines_ >= kStillLinesForPause
                             ? "FlightGear's flight-model clock stands still"
                             : nullptr;
    if (reason != nullptr && stopReason_ == nullptr) {
        stopReason_ = reason;
    } else if (reason == nullptr && moved) {
        stopReason_ = nullptr;
    }
    return moved && !s.frozen;
}

void FlightGearSource::CountHotKey(const StreamSample& s) {
    // The first count is where fgfs stands; each rise after it is a press. A restarted fgfs
    // counts from 0 again, which is no press either.
    if (hotKeyCount_ && s.hotKeyCount > *hotKeyCount_) {
        for (std::int64_t i = *hotKeyCount_; i < s.hotKeyCount && i - *hotKeyCount_ < 8; ++i) {
            inputs_.emplace_back(kHotKeyInput);
            log_.Write(Json{{"event", "input"}, {"input", kHotKeyInput}, {"source", "flightgear"}});
        }
    }
    hotKeyCount_ = s.hotKeyCount;
}

std::vector<std::string> FlightGearSource::TakeInputEvents() {
    return std::exchange(inputs_, {});
}

void FlightGearSource::PlaceAgainIfNotTaken(const StreamSample& s) {
    if (!placing_) {
        return;
    }
    switch (placing_->retry.After({s.latitudeDeg, s.longitudeDeg}, SourceClock::now())) {
    case world::PlacementRetry::Step::Wait:
        return;
    case world::PlacementRetry::Step::Again:
        Send(props_, placing_->writes);
        log_.Write(Json{{"event", "flightgear_placed"}, {"again", placing_->retry.Sent()}});
        return;
    case world::PlacementRetry::Step::GiveUp:
        log_.Write(Json{{"event", "flightgear_placed"}, {"taken", false}});
        break;
    case world::PlacementRetry::Step::Taken:
        break;
    }
    placing_.reset();
}

void FlightGearSource::FlyPilot(const StreamSample& s) {
    std::optional<PilotControls> controls = pilot_->Fly(s);
    if (controls) {
        Send(props_,
             ControlWrites(*controls, trim_ ? trim_->throttleProperty : kEngineThrottleProperty));
    }
    SayPilotPhase();
    if (pilot_->Phase() == FgPilotPhase::Stopped) {
        HandBack("the aircraft has stopped"); // its brakes held, as last written
    }
}

// The first count is where fgfs stands; a rise after it is a person at fgfs's controls. A
// restarted fgfs counts from 0 again, which is no move.
void FlightGearSource::WatchHands(const StreamSample& s) {
    if (handControlCount_ && s.handControlCount > *handControlCount_) {
        HandBack("a control moved in FlightGear");
    }
    handControlCount_ = s.handControlCount;
}

bool FlightGearSource::HandBack(const char* reason) {
    if (!pilot_ || pilot_->Phase() == FgPilotPhase::Waiting) {
        return false;
    }
    pilot_->Disengage();
    log_.Write(Json{{"event", "pilot_hands_back"}, {"reason", reason}});
    SayPilotPhase();
    return true;
}

void FlightGearSource::SayPilotPhase() {
    if (pilot_->Phase() != saidPhase_) {
        saidPhase_ = pilot_->Phase();
        log_.Write(Json{{"event", "pilot"}, {"phase", FgPilotPhaseName(saidPhase_)}});
        phase_ = FgPilotPhaseName(saidPhase_);
    }
}

void FlightGearSource::Place(const WrittenPlacement& p) {
    PlacementWrite w;
    w.latitudeDeg = p.latitudeDeg;
    w.longitudeDeg = p.longitudeDeg;
    w.altitudeFt = p.altitudeFt;
    w.pitchDeg = p.pitchDeg;
    w.bankDeg = p.bankDeg;
    w.headingTrueDeg = p.headingDeg;
    if (!p.keepAirspeed) {
        w.indicatedAirspeedKt = p.airspeedKt;
    }
    w.densitySlugFt3 = last_ ? last_->densitySlugFt3 : 0.0;
    Json said{{"event", "flightgear_placed"}};
    const bool trimmed = TrimForApproach(p, w, said);
    const world::Threshold* runway =
        world::RunwayOfPlacement(scenery_, {p.latitudeDeg, p.longitudeDeg}, p.headingDeg);
    w.ilsFrequencyMhz =
        runway != nullptr && runway->HasIls() ? std::string(runway->IlsFrequency()) : "";
    sight_.Placed(runway);
    std::vector<PropertyWrite> writes = PlacementWrites(w);
    Send(props_, writes);
    placing_ = PendingPlacement{
        writes, world::PlacementRetry({p.latitudeDeg, p.longitudeDeg}, SourceClock::now())};
    // Placed in the air, the aircraft flies on with its engine running and, when its row is
    // known, trimmed for the approach; else the pilot program trims it from neutral.
    Send(props_, EngineRunningWrites(++engineSerial_));
    if (trimmed) {
        Send(props_, ApproachTrimWrites(*trim_));
    } else if (pilot_) {
        Send(props_, NeutralTrimWrites());
    }
    placed_ = true;
    placedAt_ = {p.latitudeDeg, p.longitudeDeg};
    placedHeadingDeg_ = p.headingDeg;
    if (pilot_) {
        pilot_->Engage(runway, {p.latitudeDeg, p.longitudeDeg}, p.headingDeg);
    }
    said["nav1_mhz"] = w.ilsFrequencyMhz;
    said["connected"] = props_.Connected();
    log_.Write(said);
}

// An aircraft in the table is placed at its approach speed and attitude on the 3-degree path
// (the trainer's starts lie on it), whatever speed the trainer asked for; the event says both.
bool FlightGearSource::TrimForApproach(const WrittenPlacement& p, PlacementWrite& w,
                                       Json& said) const {
    if (!trim_ || p.onGround || p.keepAirspeed) {
        return false;
    }
    w.indicatedAirspeedKt = trim_->speedKt;
    w.pitchDeg = -trim_->pitchDeg;
    w.angleOfAttackDeg = trim_->pitchDeg + kApproachPathDeg;
    const double fps = TrueAirspeedFps(trim_->speedKt, w.densitySlugFt3);
    said["table"] = trim_->aircraft;
    said["asked_kt"] = p.airspeedKt;
    said["speed_kt"] = trim_->speedKt;
    said["vertical_speed_fpm"] = std::round(PathVerticalSpeedFpm(fps));
    said["pitch_deg"] = trim_->pitchDeg;
    said["flaps"] = trim_->flaps;
    said["elevator_trim"] = trim_->elevatorTrim;
    said["throttle"] = trim_->throttle;
    return true;
}

void FlightGearSource::SetMetar(const std::string& metar) {
    metar_ = metar;
    Send(props_, GlobalWeatherWrites());
    Send(props_, MetarWrites(metar, UtcDayOfMonth()));
}

void FlightGearSource::ShowText(const std::string& text, double seconds) {
    double shown = seconds > 0.0 ? seconds : kDefaultTextSeconds;
    Send(props_, TextWrites(text, shown, ++textSerial_));
}

bool FlightGearSource::SetPilotStyle(std::string_view name, std::string& refusal) {
    const std::optional<world::PilotStyle> style = world::ParsePilotStyle(name);
    if (style == world::PilotStyle::Manual || style == world::PilotStyle::Hand) {
        HandBack("the pilot command");
        style_ = "flightgear";
        return true;
    }
    if (!style || !world::FlightGearFlies(*style)) {
        refusal = std::string("FlightGear's pilot program flies ") + world::kFlightGearStyleNames +
                  "; manual or hand hands the controls back";
        return false;
    }
    // It takes over where the aircraft is now, for the runway of the last placement.
    pilot_.emplace(*style);
    style_ = world::PilotStyleName(*style);
    if (placed_ && last_) {
        pilot_->Engage(sight_.PlacedRunway(), {last_->latitudeDeg, last_->longitudeDeg},
                       last_->headingTrueDeg);
    } else if (placed_) {
        pilot_->Engage(sight_.PlacedRunway(), placedAt_, placedHeadingDeg_);
    }
    SayPilotPhase();
    return true;
}

bool FlightGearSource::MoveHandControls(const std::vector<HandInput>&, std::string& refusal) {
    refusal = HandBack("a control moved in vrek-sim's window")
                  ? "the pilot program has handed the controls back: FlightGear is flown at its "
                    "own controls"
                  : "control needs the built-in flight model: FlightGear is flown at its own "
                    "controls";
    return false;
}

bool FlightGearSource::TakeOver(std::string& refusal) {
    if (!PilotFlies()) {
        refusal = "no pilot program flies FlightGear now: it is flown at its own controls";
        return false;
    }
    return HandBack("H in vrek-sim's window");
}

bool FlightGearSource::PilotFlies() const {
    return pilot_ && pilot_->Phase() != FgPilotPhase::Waiting &&
           pilot_->Phase() != FgPilotPhase::Stopped;
}

std::optional<SourceStop> FlightGearSource::Stopped() const {
    if (stopReason_ == nullptr) {
        return std::nullopt;
    }
    return SourceStop{"flightgear", stopReason_};
}

void FlightGearSource::Describe(SourceView& view) const {
    view.metar = metar_;
    view.style = style_;
    view.phase = phase_;
    const world::Threshold* runway = sight_.Runway();
    view.hasRunway = runway != nullptr;
    if (runway != nullptr) {
        view.runway = {std::string(runway->Label()), runway->position.latitudeDeg,
                       runway->position.longitudeDeg, runway->trueHeadingDeg, runway->lengthM};
    }
    view.handOver = PilotFlies() ? HandOver::ToHand : HandOver::None;
    view.ownControls = "FlightGear";
    if (last_) {
        view.thrust = last_->throttle;
        view.flaps = last_->flaps;
    }
    view.gearHeightFt = gearHeightFt_;
}

} // namespace simulator::flightgear

/*
 * Runs X-Plane as an aircraft source: packets from the socket are decoded, assembled into whole
 * frames and queued, and each Advance serves one frame from the queue. Start must come first; then
 * the caller sleeps by Wait, asks FrameReady, which reads the socket and keeps the stall state,
 * and calls Advance. Placements go out at once and are kept in placing_, so that later frames can
 * show whether they took effect. The last frame taken also decides whether the source reports a
 * pause and supplies the airspeed for a placement that keeps it.
 */
#include "simulator/xplane/XPlaneSource.h"

#include "platform/localtime/LocalTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace simulator::xplane {

namespace {

using namespace std::chrono_literals;

// X-Plane sends a subscription at most once a frame: asked for more than it renders, it sends
// every frame. A frame can take 70 ms and a scenery load longer, so only half a second without
// one is a stall.
constexpr std::int32_t kPerSecond = 100;
constexpr auto kStallAfter = 500ms;
constexpr auto kSubscribeAgainEvery = 1s;

bool AllFinite(const std::vector<RrefValue>& values) {
    // Infinities are refused as well as NaN, and one such value costs the whole packet.
    return std::ranges::all_of(values, [](const RrefValue& v) { return std::isfinite(v.value); });
}

} // namespace

XPlaneSource::XPlaneSource(EventLog& log, const XPlaneSetup& setup) : log_(log), setup_(setup) {
    std::string error;
    // A missing runway file is not fatal: the source still works, but placements find no ILS to
    // tune.
    if (scenery_.LoadFile(setup.runwaysPath, error) != world::LoadResult::Loaded) {
        std::fprintf(stderr,
                     "vrek-sim: cannot read the runway file %s: %s: placements leave NAV1 "
                     "as it is\n",
                     setup.runwaysPath.c_str(), error.c_str());
    }
}

XPlaneSource::~XPlaneSource() {
    // Frequency 0 tells X-Plane to stop each subscription. This runs before the members are
    // destroyed, so the socket is still open; if Start never opened it, Send does nothing.
    Subscribe(0);
}

bool XPlaneSource::Start(std::string& error) {
    if (!socket_.Open(setup_.address, error)) {
        return false;
    }
    auto now = SourceClock::now();
    // Counting from the start gives X-Plane the full half second before the first stall is
    // declared.
    lastFrame_ = now;
    lastSubscribe_ = now;
    clockMs_ = platform::localtime::SystemTimeOfDayMs();
    Subscribe(kPerSecond);
    std::size_t count = 0;
    Datarefs(count);
    log_.Write(Json{{"event", "xplane"},
                    {"address", setup_.address.text},
                    {"loopback", setup_.address.loopback},
                    {"own_port", socket_.port()},
                    {"datarefs", count}});
    return true;
}

void XPlaneSource::Subscribe(std::int32_t frequency) const {
    std::size_t count = 0;
    const DatarefField* fields = Datarefs(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The index sent is the place in the table, and FrameAssembler uses the same index to find
        // the field's store function. Both must go by the same table order.
        socket_.Send(EncodeRrefRequest({frequency, static_cast<std::int32_t>(i), fields[i].path}));
    }
}

FrameWait XPlaneSource::Wait(SourceClock::time_point now) const {
    SourceClock::time_point deadline = now + kSubscribeAgainEvery;
    // Wakes the caller when something falls due even if no packet comes. With the last frame 200
    // ms ago that is in 300 ms, to declare the stall; once stalled, with the last subscription 400
    // ms ago, it is in 600 ms, to subscribe again.
    deadline = std::min(deadline, stalled_ ? lastSubscribe_ + kSubscribeAgainEvery
                                           : lastFrame_ + kStallAfter);
    return FrameWait{socket_.fd(), deadline};
}

bool XPlaneSource::FrameReady(SourceClock::time_point now) {
    // The socket is emptied before the stall is judged, so frames that queued up while the caller
    // was busy count as arrived and do not raise a false stall.
    TakePackets(now);
    if (!pending_.empty()) {
        if (stalled_) {
            stalled_ = false;
            log_.Write(Json{{"event", "unstalled"}, {"source", "xplane"}});
        }
        // Frames left in the queue keep this true without new packets, so a backlog is served one
        // frame for each Advance.
        return true;
    }
    if (!stalled_ && now - lastFrame_ >= kStallAfter) {
        stalled_ = true;
        log_.Write(Json{
            {"event", "stalled"},
            {"source", "xplane"},
            {"reason", last_ ? "no frame from X-Plane for 0.5 s" : "no frame from X-Plane yet"}});
    }
    // Measured from the last subscription, not from the stall: after a start with no answer the
    // stall comes at 0.5 s and the second subscription at 1 s.
    if (stalled_ && now - lastSubscribe_ >= kSubscribeAgainEvery) {
        Subscribe(kPerSecond);
        lastSubscribe_ = now;
    }
    return false;
}

void XPlaneSource::TakePackets(SourceClock::time_point now) {
    for (const std::string& packet : socket_.Receive()) {
        std::optional<std::vector<RrefValue>> values = DecodeRrefReply(packet);
        if (!values) {
            SayBadPacket(packet, "not a whole RREF reply");
            // A refused packet never reaches the assembler, so its datarefs stay unmarked and the
            // frame under way completes only when later packets bring them.
            continue;
        }
        if (!AllFinite(*values)) {
            SayBadPacket(packet, "a value that is not a number");
            continue;
        }
        std::vector<XPlaneFrame> whole = frames_.Take(*values);
        if (!whole.empty()) {
            pending_.insert(pending_.end(), whole.begin(), whole.end());
            // Only a completed frame moves this time. Replies that keep leaving some dataref out
            // do not hold off the stall.
            lastFrame_ = now;
        }
    }
}

// Said once, never served: another program's packets, or one cut on the way.
void XPlaneSource::SayBadPacket(const std::string& packet, const char* why) {
    if (badPackets_++ == 0) {
        log_.Write(Json{{"event", "xplane_bad_packet"},
                        {"bytes", packet.size()},
                        {"tag", packet.substr(0, std::min<std::size_t>(4, packet.size()))},
                        {"reason", why}});
    }
}

// X-Plane flies on whatever vrek-sim holds: on hold its frames are taken and nothing else. A
// paused X-Plane still sends its frames, which show the aircraft standing and are not served.
bool XPlaneSource::Advance(ServedAircraft& served, bool) {
    if (pending_.empty()) {
        return false;
    }
    last_ = pending_.front();
    pending_.pop_front();
    clockMs_ = platform::localtime::SystemTimeOfDayMs();
    // This happens for a paused frame too, so the record is already overwritten when Advance
    // returns false; the caller must go by the return value.
    MapFrame(*last_, served);
    sight_.Follow({served.latitude, served.longitude}, served.headingTrue);
    // Must follow MapFrame, because the retry compares the placement with the position just
    // written to the record.
    PlaceAgainIfNotTaken(served);
    return !last_->paused;
}

std::optional<SourceStop> XPlaneSource::Stopped() const {
    // Judged by the last frame Advance took, not by those still queued, so a pause stays reported
    // until a later frame without it is taken.
    if (!last_ || !last_->paused) {
        return std::nullopt;
    }
    return SourceStop{"xplane", "X-Plane is paused"};
}

void XPlaneSource::Place(const WrittenPlacement& p) {
    PlacementWrite w;
    w.latitudeDeg = p.latitudeDeg;
    w.longitudeDeg = p.longitudeDeg;
    w.altitudeFt = p.altitudeFt;
    w.pitchDeg = p.pitchDeg;
    w.bankDeg = p.bankDeg;
    w.headingTrueDeg = p.headingDeg;
    // Keeping the airspeed needs a frame to read it from; before the first one, the placement's
    // own indicated airspeed is converted instead.
    w.trueAirspeedKt = p.keepAirspeed && last_ ? last_->trueAirspeedMs / kMpsPerKnot
                                               : TrueFromIndicatedKt(p.airspeedKt, p.altitudeFt);
    const world::Threshold* runway =
        world::RunwayOfPlacement(scenery_, {p.latitudeDeg, p.longitudeDeg}, p.headingDeg);
    w.ilsFrequencyMhz =
        runway != nullptr && runway->HasIls() ? std::string(runway->IlsFrequency()) : "";
    sight_.Placed(runway);
    std::vector<Bytes> packets = PlacementPackets(w);
    for (const Bytes& packet : packets) {
        socket_.Send(packet);
    }
    // The packets are kept so a retry sends the same bytes, with the airspeed worked out now and
    // not read again from a later frame. A new placement replaces one still pending, whose retries
    // end with it.
    placing_ = PendingPlacement{
        packets, world::PlacementRetry({p.latitudeDeg, p.longitudeDeg}, SourceClock::now())};
    log_.Write(Json{{"event", "xplane_placed"}, {"nav1_mhz", w.ilsFrequencyMhz}});
}

void XPlaneSource::PlaceAgainIfNotTaken(const ServedAircraft& served) {
    if (!placing_) {
        return;
    }
    // Wait and Again return with the placement still pending; GiveUp and Taken fall out of the
    // switch to the reset below, after which later frames are no longer compared with it.
    switch (placing_->retry.After({served.latitude, served.longitude}, SourceClock::now())) {
    case world::PlacementRetry::Step::Wait:
        return;
    case world::PlacementRetry::Step::Again:
        for (const Bytes& packet : placing_->packets) {
            socket_.Send(packet);
        }
        log_.Write(Json{{"event", "xplane_placed"}, {"again", placing_->retry.Sent()}});
        return;
    case world::PlacementRetry::Step::GiveUp:
        log_.Write(Json{{"event", "xplane_placed"}, {"taken", false}});
        break;
    case world::PlacementRetry::Step::Taken:
        break;
    }
    placing_.reset();
}

void XPlaneSource::SetMetar(const std::string& metar) {
    // The report is kept only for Describe to show; nothing is sent to X-Plane.
    metar_ = metar;
    log_.Write(Json{{"event", "weather"},
                    {"source", "xplane"},
                    {"state", "not available"},
                    {"reason", "X-Plane's data interface takes no weather report"}});
}

void XPlaneSource::ShowText(const std::string& text, double) {
    // X-Plane's alert stays until the pilot closes it.
    socket_.Send(AlertPacket(text));
}

bool XPlaneSource::SetPilotStyle(std::string_view, std::string& refusal) {
    refusal = "the X-Plane source has no pilot of its own: X-Plane is flown at its own controls";
    return false;
}

bool XPlaneSource::MoveHandControls(const std::vector<HandInput>&, std::string& refusal) {
    refusal = "control needs the built-in flight model: X-Plane is flown at its own controls";
    return false;
}

bool XPlaneSource::TakeOver(std::string& refusal) {
    refusal = "the X-Plane source has no pilot of its own to take over from";
    return false;
}

void XPlaneSource::Describe(SourceView& view) const {
    view.metar = metar_;
    view.style = "xplane";
    const world::Threshold* runway = sight_.Runway();
    // Without a runway in sight the view's runway fields are left as the caller had them, so
    // hasRunway must be read first.
    view.hasRunway = runway != nullptr;
    if (runway != nullptr) {
        view.runway = {std::string(runway->Label()), runway->position.latitudeDeg,
                       runway->position.longitudeDeg, runway->trueHeadingDeg, runway->lengthM};
    }
    view.ownControls = "X-Plane";
}

} // namespace simulator::xplane

// Data definitions, data requests and the data a client writes to the aircraft.
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/ClientSession.h"
#include "simulator/server/InitPosition.h"
#include "simulator/server/ServedRange.h"
#include "simulator/server/SimConstants.h"

#include <algorithm>

namespace simulator::server {

namespace {

// Bytes ahead of the values in a data message; the seven 32-bit numbers ServeRequest writes before
// them make up the last 28.
constexpr std::size_t kDataHeaderSize = 40;
constexpr std::uint32_t kSetFlagTagged = 1;
// What one client may ask for: every datum and request costs memory, and each served datum
// costs every frame.
constexpr std::size_t kMaxDatums = 10000;
constexpr std::size_t kMaxRequests = 1000;
// Counted per request: two requests on one definition of 50 datums count as 100.
constexpr std::size_t kMaxServedDatums = 2000; // over all requests, each frame

// Works on its own copy, since the walk assigns to each field it visits.
Json PositionJson(InitPosition p) {
    Json json = Json::object();
    VisitInitPosition(p, [&json](const char* name, auto v) {
        json[name] = v;
        return v;
    });
    return json;
}

// A position record next to other datums does not count as a placement.
bool IsPlacement(const DataDefinition& def) {
    return def.size() == 1 && !def.front().variable;
}

} // namespace

void ClientSession::AddToDataDefinition(wire::PacketReader& r, std::uint32_t sendId, Json& event) {
    // Each read moves the reader on, so the fields are taken into locals in packet order.
    std::uint32_t define = r.U32();
    std::string datum = r.FixedString(wire::kNameField);
    std::string units = r.FixedString(wire::kNameField);
    std::uint32_t type = r.U32();
    float epsilon = r.F32();
    std::uint32_t datumId = r.U32();
    // Empty units are passed on as none and logged as null.
    std::optional<std::string> unitsName;
    if (!units.empty()) {
        unitsName = units;
    }
    event["define"] = define;
    event["datum"] = datum;
    event["units"] = unitsName ? Json(units) : Json(nullptr);
    event["type"] = type;
    event["epsilon"] = epsilon;
    event["datum_id"] = datumId;
    event["send_id"] = sendId;
    // Logged before any check, so refused calls appear in the log too.
    log_.Write(event);

    DatumResult result = ResolveDatum(datum, unitsName, type, datumId);
    if (!result.datum) {
        SendException(result.exception, sendId, result.index);
        return;
    }
    // The second test asks what each frame would cost with this datum added. With three requests
    // running on a definition of 10 datums, the new one raises the total from 30 to 33, not 31.
    if (datums_ >= kMaxDatums || ServedDatums(define, 1) > kMaxServedDatums) {
        SendException(kExceptionDefinitionError, sendId, 1);
        return;
    }
    ++datums_;
    // The first accepted datum creates the definition; a refused one never leaves an empty
    // definition behind. Requests already running serve the new datum from their next send,
    // because they look the definition up by id.
    definitions_[define].push_back(*result.datum);
}

void ClientSession::RequestDataOnSimObject(wire::PacketReader& r, std::uint32_t sendId,
                                           Json& event) {
    DataRequest request;
    request.requestId = r.U32();
    request.defineId = r.U32();
    request.objectId = r.U32();
    request.period = r.U32();
    request.flags = r.U32();
    request.origin = r.U32();
    request.interval = r.U32();
    request.limit = r.U32();
    event["request"] = request.requestId;
    event["define"] = request.defineId;
    event["object"] = request.objectId;
    event["period"] = request.period;
    event["flags"] = request.flags;
    event["origin"] = request.origin;
    event["interval"] = request.interval;
    event["limit"] = request.limit;
    event["send_id"] = sendId;
    log_.Write(event);

    // Relies on kPeriodSecond being the highest period number. The last argument is the 1-based
    // position of the period in the call.
    if (request.period > kPeriodSecond) {
        SendException(kExceptionInvalidEnum, sendId, 4);
        return;
    }
    // Stops the request with this id, or does nothing if there is none. It comes before the
    // definition and object checks, so stopping needs neither to be valid.
    if (request.period == kPeriodNever) {
        requests_.erase(request.requestId);
        return;
    }
    if (!definitions_.contains(request.defineId)) {
        SendException(kExceptionUnrecognizedId, sendId, 2);
        return;
    }
    if (request.objectId != kUserObject) {
        SendException(kExceptionUnrecognizedId, sendId, 3);
        return;
    }
    // An id already in use replaces its request, so the old one's datums are taken off the total.
    // With 1990 served, replacing a request of 30 datums by one of 40 gives 2000 and is still
    // accepted.
    auto replaced = requests_.find(request.requestId);
    std::size_t served = ServedDatums(0, 0) + definitions_.at(request.defineId).size();
    if (replaced != requests_.end()) {
        served -= DatumsOf(replaced->second.defineId);
    }
    // At the full number of requests a replacement is still allowed, as it adds none.
    if ((requests_.size() >= kMaxRequests && replaced == requests_.end()) ||
        served > kMaxServedDatums) {
        SendException(kExceptionTooManyRequests, sendId, 1);
        return;
    }
    // A replacement starts afresh, with its origin delay and its count of sends reset.
    ScheduleRequest(request);
    requests_[request.requestId] = std::move(request);
}

// An unknown definition counts as no datums.
std::size_t ClientSession::DatumsOf(std::uint32_t define) const {
    auto def = definitions_.find(define);
    return def != definitions_.end() ? def->second.size() : 0;
}

// Datums served by all requests together, as if definition `grown` had `more` further datums; with
// `more` at 0 it is the present total.
std::size_t ClientSession::ServedDatums(std::uint32_t grown, std::size_t more) const {
    std::size_t total = 0;
    for (const auto& [id, request] : requests_) {
        total += DatumsOf(request.defineId) + (request.defineId == grown ? more : 0);
    }
    return total;
}

// Called for one request per frame; it queues at most one message.
void ClientSession::ServeRequest(DataRequest& request) {
    if (!RequestDue(request)) {
        return;
    }
    // Throws for an unknown id, so a running request depends on its definition staying in place.
    const DataDefinition& def = definitions_.at(request.defineId);
    wire::PacketWriter w(kRecvSimObjectData, protocol_);
    w.U32(request.requestId);
    w.U32(request.objectId);
    w.U32(request.defineId);
    w.U32(request.flags);
    w.U32(1);
    w.U32(1);
    w.U32(static_cast<std::uint32_t>(def.size()));
    WriteDefinition(w, def, world_.aircraft, (request.flags & kRequestFlagTagged) != 0);
    std::vector<std::uint8_t> message = w.Finish();
    if ((request.flags & kRequestFlagChanged) != 0) {
        // Only the values are compared; the header in front of them is left out.
        std::vector<std::uint8_t> block(message.begin() + kDataHeaderSize, message.end());
        // The first send always goes out, even for a block that is empty like the cleared
        // lastBlock. A skipped send does not count towards the limit, but the countdown has
        // already restarted, so the next comparison waits a full interval.
        if (request.sent > 0 && block == request.lastBlock) {
            return;
        }
        request.lastBlock = std::move(block);
    }
    ++request.sent;
    Queue(message);
    // Reached only for messages really queued, not for unchanged values.
    if (world_.served) {
        world_.served(id_, def, world_.aircraft);
    }
}

void ClientSession::SetDataOnSimObject(wire::PacketReader& r, std::uint32_t sendId, Json& event) {
    std::uint32_t define = r.U32();
    std::uint32_t object = r.U32();
    std::uint32_t flags = r.U32();
    std::uint32_t count = r.U32();
    std::uint32_t unitSize = r.U32();
    std::span<const std::uint8_t> data = r.Rest();
    event["define"] = define;
    event["object"] = object;
    event["flags"] = flags;
    event["count"] = count;
    event["unit_size"] = unitSize;
    auto def = definitions_.find(define);
    bool placement = def != definitions_.end() && IsPlacement(def->second);
    // Decoded ahead of the checks so that the log shows the position even if the write is then
    // refused. Data too short for the record gives none.
    auto position = placement ? ReadInitPosition(data) : std::nullopt;
    if (position) {
        event["position"] = PositionJson(*position);
    }
    event["send_id"] = sendId;
    log_.Write(event);

    if (def == definitions_.end()) {
        SendException(kExceptionUnrecognizedId, sendId, 1);
        return;
    }
    if (object != kUserObject) {
        SendException(kExceptionUnrecognizedId, sendId, 2);
        return;
    }
    // Written to a copy first: a value out of range changes nothing.
    ServedAircraft written = world_.aircraft;
    bool applied = (flags & kSetFlagTagged) != 0 ? ApplyTaggedDefinition(data, def->second, written)
                                                 : ApplyDefinition(data, def->second, written);
    if (!applied) {
        SendException(kExceptionInvalidDataSize, sendId, 6);
        return;
    }
    // The whole record is checked, not just the fields this call wrote.
    if (const char* field = OutOfRangeField(written)) {
        log_.Write(Json{{"event", "refused"},
                        {"client", id_},
                        {"what", position ? "placement" : "data"},
                        {"field", field},
                        {"send_id", sendId}});
        SendException(kExceptionDataError, sendId, 6);
        return;
    }
    world_.aircraft = written;
    // Recorded only once the write has been accepted. The counter rises even when the same
    // position is placed twice, which comparing positions would not show.
    if (position) {
        world_.placement = *position;
        ++world_.placements;
    }
}

} // namespace simulator::server

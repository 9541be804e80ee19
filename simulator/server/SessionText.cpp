// On-screen text and weather.
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/ClientSession.h"
#include "simulator/server/SimConstants.h"

#include <algorithm>

namespace simulator::server {

void ClientSession::Text(wire::PacketReader& r, std::uint32_t sendId, Json& event) {
    std::uint32_t type = r.U32();
    float seconds = r.F32();
    std::uint32_t eventId = r.U32();
    std::uint32_t size = r.U32();
    // The size comes from the client and must be checked here, because first() on a span has
    // undefined behaviour beyond its end.
    if (size > r.remaining()) {
        FailSize(sendId);
        return;
    }
    auto bytes = r.Rest().first(size);
    // The text ends at the first zero byte, or after `size` bytes if there is none: 8 bytes
    // holding "Hi" and six zeros give two characters.
    auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    event["type"] = type;
    event["seconds"] = seconds;
    event["event_id"] = eventId;
    event["text"] = std::string(bytes.begin(), end);
    event["send_id"] = sendId;
    log_.Write(event);
    world_.texts.push_back({std::string(bytes.begin(), end), seconds});
    // The result is reported at once, without waiting for the display time to pass.
    SendEvent(kUnknownGroup, eventId, kTextResultDisplayed);
}

void ClientSession::WeatherSetModeGlobal(wire::PacketReader&, std::uint32_t sendId, Json& event) {
    event["send_id"] = sendId;
    log_.Write(event);
    world_.weather.globalMode = true;
}

void ClientSession::WeatherSetObservation(wire::PacketReader& r, std::uint32_t sendId,
                                          Json& event) {
    std::uint32_t seconds = r.U32();
    std::string metar = r.CString();
    event["seconds"] = seconds;
    event["metar"] = metar;
    event["send_id"] = sendId;
    log_.Write(event);
    world_.weather.seconds = seconds;
    // Each observation replaces the one before; the event was given its text before this move
    // empties the local.
    world_.weather.metar = std::move(metar);
}

} // namespace simulator::server

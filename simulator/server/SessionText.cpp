// On-screen text and weather.
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/ClientSession.h"
#include "simulator/server/SimConstants.h"

#include <algorithm>
#include <cmath>

namespace simulator::server {

namespace {

// What one text may hold on screen and in the event log, and how many may wait for the next
// frame: a client that sends many or long ones cannot make the simulator hold more.
constexpr std::size_t kMaxTextBytes = 4096;
constexpr std::size_t kLoggedTextBytes = 1024;
constexpr std::size_t kMaxWaitingTexts = 16;
constexpr double kMaxTextSeconds = 3600.0;

// No number, or none above zero, takes the default; an hour at most.
double ShownSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? std::min<double>(seconds, kMaxTextSeconds)
                                                    : 0.0;
}

} // namespace

void ClientSession::Text(wire::PacketReader& r, std::uint32_t sendId, Json& event) {
    std::uint32_t type = r.U32();
    float seconds = r.F32();
    std::uint32_t eventId = r.U32();
    std::uint32_t size = r.U32();
    if (size > r.remaining()) {
        FailSize(sendId);
        return;
    }
    auto bytes = r.Rest().first(size);
    std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0}));
    event["type"] = type;
    event["seconds"] = seconds;
    event["event_id"] = eventId;
    event["text"] = text.substr(0, kLoggedTextBytes);
    if (text.size() > kLoggedTextBytes) {
        event["text_bytes"] = text.size();
    }
    event["send_id"] = sendId;
    log_.Write(event);
    if (!world_.standIn->showsText) {
        LogNoEffect(event);
        return;
    }
    text.resize(std::min(text.size(), kMaxTextBytes));
    world_.texts.push_back({std::move(text), ShownSeconds(seconds)});
    if (world_.texts.size() > kMaxWaitingTexts) {
        world_.texts.erase(world_.texts.begin());
    }
    SendEvent(kUnknownGroup, eventId, kTextResultDisplayed);
}

void ClientSession::WeatherSetModeGlobal(wire::PacketReader&, std::uint32_t sendId, Json& event) {
    event["send_id"] = sendId;
    log_.Write(event);
    if (!world_.standIn->takesWeather) {
        LogNoEffect(event);
        return;
    }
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
    if (!world_.standIn->takesWeather) {
        LogNoEffect(event);
        return;
    }
    world_.weather.seconds = seconds;
    world_.weather.metar = std::move(metar);
}

void ClientSession::LogNoEffect(const Json& call) {
    log_.Write(Json{{"event", "no_effect"},
                    {"client", id_},
                    {"op", call["op"]},
                    {"simulator", world_.standIn->name},
                    {"send_id", call["send_id"]}});
}

} // namespace simulator::server

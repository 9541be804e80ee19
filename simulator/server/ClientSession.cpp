#include "simulator/server/ClientSession.h"

#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/SimConstants.h"

#include <array>
#include <string>

namespace simulator::server {

namespace {

constexpr std::uint32_t kOpenSize = 296;
constexpr std::uint32_t kTypeMask = 0x0FFFFFFFu;

std::string VersionText(std::uint32_t major, std::uint32_t minor, std::uint32_t buildMajor,
                        std::uint32_t buildMinor) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(buildMajor) +
           "." + std::to_string(buildMinor);
}

// The protocol from which a call exists: 0x4D is MSFS's (node-simconnect refuses it below 5).
constexpr std::uint32_t kAnyProtocol = 0;
constexpr std::uint32_t kMsfsProtocol = 5;

} // namespace

const ClientSession::Call* ClientSession::FindCall(std::uint32_t typeId) {
    using P = wire::PacketType;
    struct Entry {
        P type;
        Call call;
    };
    static const std::array kCalls{
        Entry{
            P::AddToDataDefinition,
            {"AddToDataDefinition", 544, true, kAnyProtocol, &ClientSession::AddToDataDefinition}},
        Entry{P::RequestDataOnSimObject,
              {"RequestDataOnSimObject", 48, true, kAnyProtocol,
               &ClientSession::RequestDataOnSimObject}},
        Entry{P::SetDataOnSimObject,
              {"SetDataOnSimObject", 36, false, kAnyProtocol, &ClientSession::SetDataOnSimObject}},
        Entry{P::MapClientEventToSimEvent,
              {"MapClientEventToSimEvent", 276, true, kAnyProtocol,
               &ClientSession::MapClientEventToSimEvent}},
        Entry{P::MapInputEventToClientEvent,
              {"MapInputEventToClientEvent", 296, true, kAnyProtocol,
               &ClientSession::MapInputEventToClientEvent}},
        Entry{P::MapInputEventToClientEventEx1,
              {"MapInputEventToClientEvent_EX1", 296, true, kMsfsProtocol,
               &ClientSession::MapInputEventToClientEvent}},
        Entry{P::SetInputGroupState,
              {"SetInputGroupState", 24, true, kAnyProtocol, &ClientSession::SetInputGroupState}},
        Entry{P::AddClientEventToNotificationGroup,
              {"AddClientEventToNotificationGroup", 28, true, kAnyProtocol,
               &ClientSession::AddClientEventToNotificationGroup}},
        Entry{P::Text, {"Text", 32, false, kAnyProtocol, &ClientSession::Text}},
        Entry{
            P::WeatherSetModeGlobal,
            {"WeatherSetModeGlobal", 16, true, kAnyProtocol, &ClientSession::WeatherSetModeGlobal}},
        Entry{P::WeatherSetObservation,
              {"WeatherSetObservation", 20, false, kAnyProtocol,
               &ClientSession::WeatherSetObservation}},
    };
    for (const Entry& e : kCalls) {
        if (static_cast<std::uint32_t>(e.type) == typeId) {
            return &e.call;
        }
    }
    return nullptr;
}

void ClientSession::HandlePacket(std::span<const std::uint8_t> packet) {
    wire::PacketReader r(packet);
    std::uint32_t size = r.U32();
    std::uint32_t protocol = r.U32();
    std::uint32_t type = r.U32();
    std::uint32_t sendId = r.U32();
    if (!opened_) {
        protocol_ = protocol;
    }
    if ((type & ~kTypeMask) != wire::kTypeFlag) {
        SendException(kExceptionUnrecognizedId, sendId, kUnknownIndex);
        return;
    }
    std::uint32_t typeId = type & kTypeMask;
    if (typeId == static_cast<std::uint32_t>(wire::PacketType::Open)) {
        HandleOpen(packet, protocol, sendId);
        return;
    }
    const Call* call = FindCall(typeId);
    if (call == nullptr || protocol_ < call->firstProtocol) {
        SendException(kExceptionUnrecognizedId, sendId, kUnknownIndex);
        return;
    }
    if (call->exact ? size != call->size : size < call->size) {
        FailSize(sendId);
        return;
    }
    if (!opened_) {
        SendException(kExceptionUnopened, sendId, kUnknownIndex);
        return;
    }
    Json event{{"event", "call"}, {"client", id_}, {"op", call->op}};
    (this->*call->handle)(r, sendId, event);
}

void ClientSession::HandleOpen(std::span<const std::uint8_t> packet, std::uint32_t protocol,
                               std::uint32_t sendId) {
    if (packet.size() != kOpenSize) {
        FailSize(sendId);
        return;
    }
    const StandIn& as = *world_.standIn;
    if (protocol < as.firstProtocol || protocol > as.lastProtocol) {
        SendException(kExceptionVersionMismatch, sendId, kUnknownIndex);
        wantsClose_ = true;
        return;
    }
    wire::PacketReader r(packet, wire::kClientHeaderSize);
    std::string name = r.FixedString(wire::kNameField);
    r.Skip(8); // reserved word and product tag
    std::uint32_t major = r.U32();
    std::uint32_t minor = r.U32();
    std::uint32_t buildMajor = r.U32();
    std::uint32_t buildMinor = r.U32();
    opened_ = true;
    protocol_ = protocol;
    log_.Write(Json{{"event", "open"},
                    {"client", id_},
                    {"name", name},
                    {"protocol", protocol},
                    {"version", VersionText(major, minor, buildMajor, buildMinor)},
                    {"send_id", sendId}});

    wire::PacketWriter w(kRecvOpen, protocol_);
    w.FixedString(as.applicationName, wire::kNameField);
    for (std::uint32_t word : as.applicationVersion) {
        w.U32(word);
    }
    for (std::uint32_t word : as.simConnectVersion) {
        w.U32(word);
    }
    w.U32(0);
    w.U32(0);
    Queue(w.Finish());
}

void ClientSession::RejectPacketSize(std::uint32_t sendId) {
    FailSize(sendId);
}

void ClientSession::FailSize(std::uint32_t sendId) {
    SendException(kExceptionSizeMismatch, sendId, kUnknownIndex);
    wantsClose_ = true;
}

void ClientSession::SendException(std::uint32_t exception, std::uint32_t sendId,
                                  std::uint32_t index) {
    if (wantsClose_) {
        return;
    }
    log_.Write(Json{{"event", "exception"},
                    {"client", id_},
                    {"exception", exception},
                    {"send_id", sendId},
                    {"index", index}});
    wire::PacketWriter w(kRecvException, protocol_);
    w.U32(exception);
    w.U32(sendId);
    w.U32(index);
    Queue(w.Finish());
}

void ClientSession::SendEvent(std::uint32_t group, std::uint32_t eventId, std::uint32_t data) {
    wire::PacketWriter w(kRecvEvent, protocol_);
    w.U32(group);
    w.U32(eventId);
    w.U32(data);
    Queue(w.Finish());
}

void ClientSession::SendQuit() {
    if (opened_) {
        Queue(wire::PacketWriter(kRecvQuit, protocol_).Finish());
    }
}

void ClientSession::Queue(const std::vector<std::uint8_t>& message) {
    output_.insert(output_.end(), message.begin(), message.end());
}

void ClientSession::ServeFrame() {
    for (auto it = requests_.begin(); it != requests_.end();) {
        ServeRequest(it->second);
        it = RequestFinished(it->second) ? requests_.erase(it) : std::next(it);
    }
}

} // namespace simulator::server

#include "platform/simconnect/ClientPackets.h"

#include "platform/simconnect/protocol/Protocol.h"

#include <string_view>

namespace simconnect {

namespace {

using wire::PacketType;
using wire::PacketWriter;

PacketWriter Start(const SimulatorChoice& sim, PacketType type) {
    return PacketWriter(type, sim.protocol);
}

// A null name travels as an empty field, all zeros.
std::string_view OrEmpty(const char* s) {
    return s == nullptr ? std::string_view{} : s;
}

std::span<const std::uint8_t> Bytes(const void* p, std::size_t n) {
    return {static_cast<const std::uint8_t*>(p), n};
}

bool Fits(std::uint64_t packetSize) {
    return packetSize <= wire::kMaxClientPacket;
}

} // namespace

Packet EncodeOpen(const SimulatorChoice& sim, const char* name) {
    PacketWriter w = Start(sim, PacketType::Open);
    w.FixedString(OrEmpty(name), wire::kNameField);
    w.U32(0);
    w.Bytes(sim.tag);
    w.U32(sim.versionMajor);
    w.U32(sim.versionMinor);
    w.U32(sim.buildMajor);
    w.U32(sim.buildMinor);
    return w.Finish();
}

Packet EncodeAddToDataDefinition(const SimulatorChoice& sim, SIMCONNECT_DATA_DEFINITION_ID defineId,
                                 const char* datumName, const char* unitsName,
                                 SIMCONNECT_DATATYPE datumType, float epsilon, DWORD datumId) {
    PacketWriter w = Start(sim, PacketType::AddToDataDefinition);
    w.U32(defineId);
    w.FixedString(OrEmpty(datumName), wire::kNameField);
    w.FixedString(OrEmpty(unitsName), wire::kNameField);
    w.U32(datumType);
    w.F32(epsilon);
    w.U32(datumId);
    return w.Finish();
}

Packet EncodeRequestDataOnSimObject(const SimulatorChoice& sim,
                                    SIMCONNECT_DATA_REQUEST_ID requestId,
                                    SIMCONNECT_DATA_DEFINITION_ID defineId,
                                    SIMCONNECT_OBJECT_ID objectId, SIMCONNECT_PERIOD period,
                                    SIMCONNECT_DATA_REQUEST_FLAG flags, DWORD origin,
                                    DWORD interval, DWORD limit) {
    PacketWriter w = Start(sim, PacketType::RequestDataOnSimObject);
    for (DWORD v : {requestId, defineId, objectId, static_cast<DWORD>(period), flags, origin,
                    interval, limit}) {
        w.U32(v);
    }
    return w.Finish();
}

std::optional<Packet> EncodeSetDataOnSimObject(const SimulatorChoice& sim,
                                               SIMCONNECT_DATA_DEFINITION_ID defineId,
                                               SIMCONNECT_OBJECT_ID objectId,
                                               SIMCONNECT_DATA_SET_FLAG flags, DWORD arrayCount,
                                               DWORD unitSize, const void* data) {
    DWORD count = arrayCount == 0 ? 1 : arrayCount;
    std::uint64_t dataSize = std::uint64_t{count} * unitSize;
    if (!Fits(36 + dataSize) || (data == nullptr && dataSize != 0)) {
        return std::nullopt;
    }
    PacketWriter w = Start(sim, PacketType::SetDataOnSimObject);
    w.U32(defineId);
    w.U32(objectId);
    w.U32(flags);
    w.U32(count);
    w.U32(unitSize);
    if (dataSize != 0) {
        w.Bytes(Bytes(data, static_cast<std::size_t>(dataSize)));
    }
    return w.Finish();
}

Packet EncodeMapClientEventToSimEvent(const SimulatorChoice& sim,
                                      SIMCONNECT_CLIENT_EVENT_ID eventId, const char* eventName) {
    PacketWriter w = Start(sim, PacketType::MapClientEventToSimEvent);
    w.U32(eventId);
    w.FixedString(OrEmpty(eventName), wire::kNameField);
    return w.Finish();
}

Packet EncodeMapInputEventToClientEvent(const SimulatorChoice& sim,
                                        SIMCONNECT_INPUT_GROUP_ID groupId,
                                        const char* inputDefinition,
                                        SIMCONNECT_CLIENT_EVENT_ID downEventId, DWORD downValue,
                                        SIMCONNECT_CLIENT_EVENT_ID upEventId, DWORD upValue,
                                        BOOL maskable) {
    PacketWriter w = Start(sim, sim.inputMapping);
    w.U32(groupId);
    w.FixedString(OrEmpty(inputDefinition), wire::kNameField);
    w.U32(downEventId);
    w.U32(downValue);
    w.U32(upEventId);
    w.U32(upValue);
    w.U32(maskable ? 1 : 0);
    return w.Finish();
}

Packet EncodeSetInputGroupState(const SimulatorChoice& sim, SIMCONNECT_INPUT_GROUP_ID groupId,
                                DWORD state) {
    PacketWriter w = Start(sim, PacketType::SetInputGroupState);
    w.U32(groupId);
    w.U32(state);
    return w.Finish();
}

Packet EncodeAddClientEventToNotificationGroup(const SimulatorChoice& sim,
                                               SIMCONNECT_NOTIFICATION_GROUP_ID groupId,
                                               SIMCONNECT_CLIENT_EVENT_ID eventId, BOOL maskable) {
    PacketWriter w = Start(sim, PacketType::AddClientEventToNotificationGroup);
    w.U32(groupId);
    w.U32(eventId);
    w.U32(maskable ? 1 : 0);
    return w.Finish();
}

std::optional<Packet> EncodeText(const SimulatorChoice& sim, SIMCONNECT_TEXT_TYPE type,
                                 float seconds, SIMCONNECT_CLIENT_EVENT_ID eventId, DWORD size,
                                 const void* text) {
    if (!Fits(32 + std::uint64_t{size}) || (text == nullptr && size != 0)) {
        return std::nullopt;
    }
    PacketWriter w = Start(sim, PacketType::Text);
    w.U32(type);
    w.F32(seconds);
    w.U32(eventId);
    w.U32(size);
    if (size != 0) {
        w.Bytes(Bytes(text, size));
    }
    return w.Finish();
}

Packet EncodeWeatherSetModeGlobal(const SimulatorChoice& sim) {
    return Start(sim, PacketType::WeatherSetModeGlobal).Finish();
}

std::optional<Packet> EncodeWeatherSetObservation(const SimulatorChoice& sim, DWORD seconds,
                                                  const char* metar) {
    std::string_view text = OrEmpty(metar);
    if (!Fits(21 + std::uint64_t{text.size()})) {
        return std::nullopt;
    }
    PacketWriter w = Start(sim, PacketType::WeatherSetObservation);
    w.U32(seconds);
    w.CString(text);
    return w.Finish();
}

} // namespace simconnect

// Encoders for the packets the client sends: one function per operation, each building the
// whole packet with its header in the chosen simulator's protocol. The send id is left 0 and set
// as the packet goes out, so ids follow the order on the wire.
#pragma once

#include "platform/simconnect/SimConnect.h"
#include "platform/simconnect/SimulatorChoice.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace simconnect {

using Packet = std::vector<std::uint8_t>;

// Where the send id sits in every client packet.
constexpr std::size_t kSendIdOffset = 12;

Packet EncodeOpen(const SimulatorChoice& sim, const char* name);
Packet EncodeAddToDataDefinition(const SimulatorChoice& sim, SIMCONNECT_DATA_DEFINITION_ID defineId,
                                 const char* datumName, const char* unitsName,
                                 SIMCONNECT_DATATYPE datumType, float epsilon, DWORD datumId);
Packet EncodeRequestDataOnSimObject(const SimulatorChoice& sim,
                                    SIMCONNECT_DATA_REQUEST_ID requestId,
                                    SIMCONNECT_DATA_DEFINITION_ID defineId,
                                    SIMCONNECT_OBJECT_ID objectId, SIMCONNECT_PERIOD period,
                                    SIMCONNECT_DATA_REQUEST_FLAG flags, DWORD origin,
                                    DWORD interval, DWORD limit);
// Nothing when the data would not fit in one packet. An array count of 0 means one element,
// and is sent as 1.
std::optional<Packet> EncodeSetDataOnSimObject(const SimulatorChoice& sim,
                                               SIMCONNECT_DATA_DEFINITION_ID defineId,
                                               SIMCONNECT_OBJECT_ID objectId,
                                               SIMCONNECT_DATA_SET_FLAG flags, DWORD arrayCount,
                                               DWORD unitSize, const void* data);
Packet EncodeMapClientEventToSimEvent(const SimulatorChoice& sim,
                                      SIMCONNECT_CLIENT_EVENT_ID eventId, const char* eventName);
Packet EncodeMapInputEventToClientEvent(const SimulatorChoice& sim,
                                        SIMCONNECT_INPUT_GROUP_ID groupId,
                                        const char* inputDefinition,
                                        SIMCONNECT_CLIENT_EVENT_ID downEventId, DWORD downValue,
                                        SIMCONNECT_CLIENT_EVENT_ID upEventId, DWORD upValue,
                                        BOOL maskable);
Packet EncodeSetInputGroupState(const SimulatorChoice& sim, SIMCONNECT_INPUT_GROUP_ID groupId,
                                DWORD state);
Packet EncodeAddClientEventToNotificationGroup(const SimulatorChoice& sim,
                                               SIMCONNECT_NOTIFICATION_GROUP_ID groupId,
                                               SIMCONNECT_CLIENT_EVENT_ID eventId, BOOL maskable);
// Sends exactly the size bytes given (the caller counts the terminating zero).
std::optional<Packet> EncodeText(const SimulatorChoice& sim, SIMCONNECT_TEXT_TYPE type,
                                 float seconds, SIMCONNECT_CLIENT_EVENT_ID eventId, DWORD size,
                                 const void* text);
Packet EncodeWeatherSetModeGlobal(const SimulatorChoice& sim);
std::optional<Packet> EncodeWeatherSetObservation(const SimulatorChoice& sim, DWORD seconds,
                                                  const char* metar);

} // namespace simconnect

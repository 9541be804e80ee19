// Client packets for the server's tests, laid out as the protocol sheet gives them and built
// with the shared wire primitives. Each packet takes the next send id, starting at 1.
#pragma once

#include "tests/simulator/server/RawClient.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vrektest {

struct PlacementRecord {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    double pitch = 0.0;
    double bank = 0.0;
    double heading = 0.0;
    std::uint32_t onGround = 0;
    std::uint32_t airspeed = 0;
};

Bytes PlacementBytes(const PlacementRecord& p);

class PacketBuilder {
public:
    explicit PacketBuilder(std::uint32_t protocol = 3) : protocol_(protocol) {}

    std::uint32_t lastSendId() const { return sendId_ - 1; }

    // The version fields node-simconnect states for each protocol.
    Bytes Open(const std::string& name);
    Bytes AddToDataDefinition(std::uint32_t define, const std::string& datum,
                              const std::optional<std::string>& units, std::uint32_t type = 4,
                              float epsilon = 0.0f, std::uint32_t datumId = 0xFFFFFFFFu);
    Bytes RequestDataOnSimObject(std::uint32_t request, std::uint32_t define, std::uint32_t object,
                                 std::uint32_t period, std::uint32_t flags = 0,
                                 std::uint32_t origin = 0, std::uint32_t interval = 0,
                                 std::uint32_t limit = 0);
    Bytes SetDataOnSimObject(std::uint32_t define, std::uint32_t object, std::uint32_t flags,
                             std::uint32_t count, std::uint32_t unitSize, const Bytes& data);
    Bytes MapClientEventToSimEvent(std::uint32_t eventId, const std::string& name);
    Bytes MapInputEventToClientEvent(std::uint32_t group, const std::string& input,
                                     std::uint32_t downEvent, std::uint32_t downValue = 0,
                                     std::uint32_t upEvent = 0xFFFFFFFFu, std::uint32_t upValue = 0,
                                     std::uint32_t maskable = 0);
    Bytes SetInputGroupState(std::uint32_t group, std::uint32_t state);
    Bytes AddClientEventToNotificationGroup(std::uint32_t group, std::uint32_t eventId,
                                            std::uint32_t maskable = 0);
    Bytes Text(std::uint32_t type, float seconds, std::uint32_t eventId, const std::string& text);
    Bytes WeatherSetModeGlobal();
    Bytes WeatherSetObservation(std::uint32_t seconds, const std::string& metar);
    // A packet of any type id and body, for the faults.
    Bytes Raw(std::uint32_t typeId, const Bytes& body);

private:
    std::uint32_t protocol_;
    std::uint32_t sendId_ = 1;
};

// Opens a client at `protocol` and waits for RECV_OPEN; false when it does not come.
bool OpenClient(RawClient& client, PacketBuilder& packets, const std::string& name = "Vrek1");

} // namespace vrektest

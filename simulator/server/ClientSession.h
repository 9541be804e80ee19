// The server side of one client connection, apart from the socket: it takes whole packets,
// keeps the client's definitions, requests, input maps and groups, reports every call in the
// event log, and queues the messages that go back. The server moves `output()` to the socket.
#pragma once

#include "simulator/EventLog.h"
#include "simulator/server/DataDefinition.h"
#include "simulator/server/DataRequest.h"
#include "simulator/server/SimWorld.h"

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace wire {
class PacketReader;
}

namespace simulator::server {

class ClientSession {
public:
    ClientSession(int id, SimWorld& world, EventLog& log) : id_(id), world_(world), log_(log) {}

    int id() const { return id_; }
    bool opened() const { return opened_; }
    // After a broken packet: the session has said why and wants its connection closed.
    bool wantsClose() const { return wantsClose_; }
    std::vector<std::uint8_t>& output() { return output_; }

    // One whole packet whose size field equals its length.
    void HandlePacket(std::span<const std::uint8_t> packet);
    // A size field outside what the server accepts: SIZE_MISMATCH, then the close.
    void RejectPacketSize(std::uint32_t sendId);

    void ServeFrame();
    // An input pressed in the simulator, in folded form ("ctrl+shift+a").
    void PressInput(const std::string& input);
    void SendQuit();

private:
    struct InputMap {
        std::uint32_t group;
        std::string input;
        std::uint32_t downEvent;
        std::uint32_t downValue;
        std::uint32_t upEvent;
        std::uint32_t upValue;
    };
    struct Call {
        const char* op;
        std::uint32_t size;
        bool exact;
        // Below this protocol the call does not exist.
        std::uint32_t firstProtocol;
        void (ClientSession::*handle)(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    };

    static const Call* FindCall(std::uint32_t typeId);

    void HandleOpen(std::span<const std::uint8_t> packet, std::uint32_t protocol,
                    std::uint32_t sendId);
    void AddToDataDefinition(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    void RequestDataOnSimObject(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    void SetDataOnSimObject(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    void MapClientEventToSimEvent(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    void MapInputEventToClientEvent(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    void SetInputGroupState(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    void AddClientEventToNotificationGroup(wire::PacketReader& r, std::uint32_t sendId,
                                           Json& event);
    void Text(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    // Where the simulator stood in for has retired a call: it is taken and an event says that
    // it changed nothing.
    void LogNoEffect(const Json& call);
    void WeatherSetModeGlobal(wire::PacketReader& r, std::uint32_t sendId, Json& event);
    void WeatherSetObservation(wire::PacketReader& r, std::uint32_t sendId, Json& event);

    void ServeRequest(DataRequest& request);
    std::size_t DatumsOf(std::uint32_t define) const;
    // The datums each frame serves at most, were definition `grown` `more` datums larger.
    std::size_t ServedDatums(std::uint32_t grown, std::size_t more) const;
    void SendEvent(std::uint32_t group, std::uint32_t eventId, std::uint32_t data);
    void SendException(std::uint32_t exception, std::uint32_t sendId, std::uint32_t index);
    void FailSize(std::uint32_t sendId);
    void Queue(const std::vector<std::uint8_t>& message);

    int id_;
    SimWorld& world_;
    EventLog& log_;
    bool opened_ = false;
    bool wantsClose_ = false;
    std::uint32_t protocol_ = 0;
    std::vector<std::uint8_t> output_;
    std::map<std::uint32_t, DataDefinition> definitions_;
    std::size_t datums_ = 0; // in all definitions
    std::map<std::uint32_t, DataRequest> requests_;
    std::map<std::uint32_t, std::uint32_t> notificationGroups_; // client event -> group
    std::vector<InputMap> inputMaps_;
    std::set<std::uint32_t> inputGroupsOn_;
};

} // namespace simulator::server

// Client events, input events and their groups, and the inputs pressed in the simulator.
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/ClientSession.h"
#include "simulator/server/SimConstants.h"
#include "simulator/server/Units.h"

namespace simulator::server {

void ClientSession::MapClientEventToSimEvent(wire::PacketReader& r, std::uint32_t sendId,
                                             Json& event) {
    // The reads advance through the packet, so these assignments must keep their order.
    event["event_id"] = r.U32();
    event["name"] = r.FixedString(wire::kNameField);
    event["send_id"] = sendId;
    log_.Write(event);
}

void ClientSession::MapInputEventToClientEvent(wire::PacketReader& r, std::uint32_t sendId,
                                               Json& event) {
    InputMap map;
    map.group = r.U32();
    std::string input = r.FixedString(wire::kNameField);
    map.downEvent = r.U32();
    map.downValue = r.U32();
    map.upEvent = r.U32();
    map.upValue = r.U32();
    std::uint32_t maskable = r.U32();
    event["group"] = map.group;
    event["input"] = input;
    event["down_event"] = map.downEvent;
    event["down_value"] = map.downValue;
    event["up_event"] = map.upEvent;
    event["up_value"] = map.upValue;
    event["maskable"] = maskable;
    event["send_id"] = sendId;
    log_.Write(event);
    // The log keeps the client's own spelling, while the stored name is folded because PressInput
    // compares for exact equality.
    map.input = FoldName(input);
    // Mappings add up: the same input mapped twice sends its events twice.
    inputMaps_.push_back(std::move(map));
}

void ClientSession::SetInputGroupState(wire::PacketReader& r, std::uint32_t sendId, Json& event) {
    std::uint32_t group = r.U32();
    std::uint32_t state = r.U32();
    event["group"] = group;
    event["state"] = state;
    event["send_id"] = sendId;
    log_.Write(event);
    // Any value but 0 turns the group on. Mappings stay stored while their group is off and work
    // again once it is back on.
    if (state != 0) {
        inputGroupsOn_.insert(group);
    } else {
        inputGroupsOn_.erase(group);
    }
}

void ClientSession::AddClientEventToNotificationGroup(wire::PacketReader& r, std::uint32_t sendId,
                                                      Json& event) {
    std::uint32_t group = r.U32();
    std::uint32_t eventId = r.U32();
    event["group"] = group;
    event["event_id"] = eventId;
    event["maskable"] = r.U32();
    event["send_id"] = sendId;
    log_.Write(event);
    // An event belongs to one group at a time; adding it again moves it to the later group.
    notificationGroups_[eventId] = group;
}

// Expects a name already folded, as SimServer::PressInput passes it. Mappings answer in the order
// they were made.
void ClientSession::PressInput(const std::string& input) {
    auto groupOf = [this](std::uint32_t eventId) {
        auto it = notificationGroups_.find(eventId);
        // An event in no group is still sent, marked with kUnknownGroup.
        return it == notificationGroups_.end() ? kUnknownGroup : it->second;
    };
    for (const InputMap& map : inputMaps_) {
        if (map.input != input || !inputGroupsOn_.contains(map.group)) {
            continue;
        }
        // One call stands for a full press and release, so the down event goes first and the up
        // event follows at once, if the mapping has one.
        SendEvent(groupOf(map.downEvent), map.downEvent, map.downValue);
        if (map.upEvent != kUnused) {
            SendEvent(groupOf(map.upEvent), map.upEvent, map.upValue);
        }
    }
}

} // namespace simulator::server

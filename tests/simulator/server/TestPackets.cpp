/*
 * Builds client packets as raw bytes for the server's tests. A builder method starts a writer with
 * the packet type and the builder's protocol, adds the body fields in wire order, and finishes
 * with the current send id, which then goes up by one. Ids therefore follow the order in which
 * packets are built, not sent, and a test that expects an exception for a certain id has to count
 * the packets built before it. Arguments go into the packet unchecked, so a test can also state
 * values that do not fit together. The last function joins a builder to a raw client for the
 * opening exchange.
 */
#include "tests/simulator/server/TestPackets.h"

#include "platform/simconnect/protocol/Protocol.h"

namespace vrektest {

namespace {

using wire::PacketType;

// The four words that end an open packet, in the order they are written.
struct VersionFields {
    std::uint32_t major, minor, buildMajor, buildMinor;
};

// Protocols 2 and 3 have their own versions, and any other number gets the one used for 4. An open
// for protocol 5 thus differs from one for 4 in its protocol, not in its version fields.
VersionFields NodeVersion(std::uint32_t protocol) {
    switch (protocol) {
    case 2:
        return {0, 0, 60905, 0};
    case 3:
        return {10, 0, 61355, 0};
    default:
        return {10, 0, 61259, 0};
    }
}

} // namespace

// Borrows the packet writer for its field encoding alone. Type and protocol are zero because the
// header is cut off again, which leaves six doubles and two words: 6 * 8 + 2 * 4 = 56 bytes.
Bytes PlacementBytes(const PlacementRecord& p) {
    wire::PacketWriter w(0, 0);
    w.F64(p.latitude);
    w.F64(p.longitude);
    w.F64(p.altitude);
    w.F64(p.pitch);
    w.F64(p.bank);
    w.F64(p.heading);
    w.U32(p.onGround);
    w.U32(p.airspeed);
    Bytes bytes = w.Finish();
    return Bytes(bytes.begin() + wire::kServerHeaderSize, bytes.end());
}

Bytes PacketBuilder::Open(const std::string& name) {
    wire::PacketWriter w(PacketType::Open, protocol_);
    w.FixedString(name, 256);
    w.U32(0);
    // Written as single bytes, so they go out in the order listed, with no byte order applied.
    w.Bytes(std::vector<std::uint8_t>{0x00, 'X', 'S', 'F'});
    VersionFields v = NodeVersion(protocol_);
    w.U32(v.major);
    w.U32(v.minor);
    w.U32(v.buildMajor);
    w.U32(v.buildMinor);
    return w.Finish(sendId_++);
}

// Missing units still fill their 256-byte field, so type, epsilon and datum id keep their offsets.
Bytes PacketBuilder::AddToDataDefinition(std::uint32_t define, const std::string& datum,
                                         const std::optional<std::string>& units,
                                         std::uint32_t type, float epsilon, std::uint32_t datumId) {
    wire::PacketWriter w(PacketType::AddToDataDefinition, protocol_);
    w.U32(define);
    w.FixedString(datum, 256);
    w.FixedString(units.value_or(""), 256);
    w.U32(type);
    w.F32(epsilon);
    w.U32(datumId);
    return w.Finish(sendId_++);
}

// The body is eight words in the order of the parameters, so reordering the list in the loop
// changes the wire layout.
Bytes PacketBuilder::RequestDataOnSimObject(std::uint32_t request, std::uint32_t define,
                                            std::uint32_t object, std::uint32_t period,
                                            std::uint32_t flags, std::uint32_t origin,
                                            std::uint32_t interval, std::uint32_t limit) {
    wire::PacketWriter w(PacketType::RequestDataOnSimObject, protocol_);
    for (std::uint32_t v : {request, define, object, period, flags, origin, interval, limit}) {
        w.U32(v);
    }
    return w.Finish(sendId_++);
}

// count and unitSize are sent as given and not worked out from `data`, so the caller has to make
// them agree, or can make them disagree on purpose.
Bytes PacketBuilder::SetDataOnSimObject(std::uint32_t define, std::uint32_t object,
                                        std::uint32_t flags, std::uint32_t count,
                                        std::uint32_t unitSize, const Bytes& data) {
    wire::PacketWriter w(PacketType::SetDataOnSimObject, protocol_);
    for (std::uint32_t v : {define, object, flags, count, unitSize}) {
        w.U32(v);
    }
    w.Bytes(data);
    return w.Finish(sendId_++);
}

Bytes PacketBuilder::MapClientEventToSimEvent(std::uint32_t eventId, const std::string& name) {
    wire::PacketWriter w(PacketType::MapClientEventToSimEvent, protocol_);
    w.U32(eventId);
    w.FixedString(name, 256);
    return w.Finish(sendId_++);
}

// The input name sits between the group and the five remaining words, which is why the group is
// written apart from the loop.
Bytes PacketBuilder::MapInputEventToClientEvent(std::uint32_t group, const std::string& input,
                                                std::uint32_t downEvent, std::uint32_t downValue,
                                                std::uint32_t upEvent, std::uint32_t upValue,
                                                std::uint32_t maskable) {
    wire::PacketWriter w(PacketType::MapInputEventToClientEvent, protocol_);
    w.U32(group);
    w.FixedString(input, 256);
    for (std::uint32_t v : {downEvent, downValue, upEvent, upValue, maskable}) {
        w.U32(v);
    }
    return w.Finish(sendId_++);
}

Bytes PacketBuilder::SetInputGroupState(std::uint32_t group, std::uint32_t state) {
    wire::PacketWriter w(PacketType::SetInputGroupState, protocol_);
    w.U32(group);
    w.U32(state);
    return w.Finish(sendId_++);
}

Bytes PacketBuilder::AddClientEventToNotificationGroup(std::uint32_t group, std::uint32_t eventId,
                                                       std::uint32_t maskable) {
    wire::PacketWriter w(PacketType::AddClientEventToNotificationGroup, protocol_);
    w.U32(group);
    w.U32(eventId);
    w.U32(maskable);
    return w.Finish(sendId_++);
}

Bytes PacketBuilder::Text(std::uint32_t type, float seconds, std::uint32_t eventId,
                          const std::string& text) {
    wire::PacketWriter w(PacketType::Text, protocol_);
    w.U32(type);
    w.F32(seconds);
    w.U32(eventId);
    // The length counts the terminating zero that follows the text: "abc" is announced as 4.
    w.U32(static_cast<std::uint32_t>(text.size() + 1));
    w.CString(text);
    return w.Finish(sendId_++);
}

// No body at all: the packet is just its header.
Bytes PacketBuilder::WeatherSetModeGlobal() {
    return wire::PacketWriter(PacketType::WeatherSetModeGlobal, protocol_).Finish(sendId_++);
}

// Unlike Text(), the string goes out with no length before it, so its end is marked by the
// terminating zero alone.
Bytes PacketBuilder::WeatherSetObservation(std::uint32_t seconds, const std::string& metar) {
    wire::PacketWriter w(PacketType::WeatherSetObservation, protocol_);
    w.U32(seconds);
    w.CString(metar);
    return w.Finish(sendId_++);
}

// The cast lets through ids that the enum does not name, such as 0xF00000FF. The body is taken as
// it is, and an empty one is fine.
Bytes PacketBuilder::Raw(std::uint32_t typeId, const Bytes& body) {
    wire::PacketWriter w(static_cast<PacketType>(typeId), protocol_);
    w.Bytes(body);
    return w.Finish(sendId_++);
}

// Stops at the first step that fails. Without a connection the open is not even built, so no send
// id is used up; after a failed send the id is spent.
bool OpenClient(RawClient& client, PacketBuilder& packets, const std::string& name) {
    return client.connected() && client.Send(packets.Open(name)) &&
           client.ReceiveId(kRecvOpen).has_value();
}

} // namespace vrektest

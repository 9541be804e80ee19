// The 56-byte initial-position record: where a placement puts the user aircraft.
#pragma once

#include "platform/simconnect/protocol/WireNumbers.h"
#include "simulator/ServedAircraft.h"

#include <cstdint>
#include <optional>
#include <span>

namespace wire {
class PacketWriter;
}

namespace simulator::server {

// The protocol code's plain record, the layout the client library's record is checked against.
using InitPosition = wire::InitPositionRecord;

constexpr std::size_t kInitPositionSize = sizeof(InitPosition);
constexpr std::uint32_t kAirspeedCruise = wire::kAirspeedCruise;
constexpr std::uint32_t kAirspeedKeep = wire::kAirspeedKeep;
// The indicated airspeed taken for "cruise speed".
constexpr double kCruiseAirspeedKnots = 250.0;

// Walks the record's fields in wire order with the names the event log gives them:
// `visit(name, value)` answers the value the field takes, so one list serves reading, writing
// and logging a placement. Values, not references: the record is packed.
template <class Visit> void VisitInitPosition(InitPosition& p, Visit&& visit) {
    p.Latitude = visit("Latitude", p.Latitude);
    p.Longitude = visit("Longitude", p.Longitude);
    p.Altitude = visit("Altitude", p.Altitude);
    p.Pitch = visit("Pitch", p.Pitch);
    p.Bank = visit("Bank", p.Bank);
    p.Heading = visit("Heading", p.Heading);
    p.OnGround = visit("OnGround", p.OnGround);
    p.Airspeed = visit("Airspeed", p.Airspeed);
}

std::optional<InitPosition> ReadInitPosition(std::span<const std::uint8_t> bytes);
void WriteInitPosition(wire::PacketWriter& w, InitPosition p);

// The indicated airspeed in knots the record asks for, "cruise" resolved; none when it asks to
// keep the present airspeed.
std::optional<double> PlacedAirspeed(const InitPosition& p);

// The aircraft's present position in the record's terms.
InitPosition CurrentPosition(const ServedAircraft& a);

// Moves the aircraft: position, altitude, attitude, true heading, the on-ground flag and the
// airspeed (indicated, true and ground speed alike), unless the record says to keep it.
void ApplyInitPosition(ServedAircraft& a, const InitPosition& p);

} // namespace simulator::server

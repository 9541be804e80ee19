/*
 * Reads, writes and applies placements through the one field walk of VisitInitPosition, so both
 * directions keep the same wire order. The overloads of Take and Put choose each field's width by
 * its type. PlacedAirspeed settles the two special airspeed values before a speed reaches the
 * aircraft.
 */
#include "simulator/server/InitPosition.h"

#include "platform/simconnect/protocol/Protocol.h"

#include <algorithm>
#include <cmath>

namespace simulator::server {

namespace {

// The unnamed value only selects the overload; its content is not used.
double Take(wire::PacketReader& r, double) {
    return r.F64();
}
std::uint32_t Take(wire::PacketReader& r, std::uint32_t) {
    return r.U32();
}
void Put(wire::PacketWriter& w, double v) {
    w.F64(v);
}
void Put(wire::PacketWriter& w, std::uint32_t v) {
    w.U32(v);
}

} // namespace

std::optional<InitPosition> ReadInitPosition(std::span<const std::uint8_t> bytes) {
    wire::PacketReader r(bytes);
    InitPosition p{};
    VisitInitPosition(p, [&r](const char*, auto v) { return Take(r, v); });
    // One check after the whole walk is enough: a record cut short gives no position at all.
    if (!r.ok()) {
        return std::nullopt;
    }
    return p;
}

void WriteInitPosition(wire::PacketWriter& w, InitPosition p) {
    VisitInitPosition(p, [&w](const char*, auto v) {
        Put(w, v);
        // The walk assigns the answer back to the field, so the value is returned unchanged.
        return v;
    });
}

std::optional<double> PlacedAirspeed(const InitPosition& p) {
    if (p.Airspeed == kAirspeedKeep) {
        return std::nullopt;
    }
    return p.Airspeed == kAirspeedCruise ? kCruiseAirspeedKnots : p.Airspeed;
}

InitPosition CurrentPosition(const ServedAircraft& a) {
    InitPosition p{};
    p.Latitude = a.latitude;
    p.Longitude = a.longitude;
    p.Altitude = a.altitude;
    p.Pitch = a.pitch;
    p.Bank = a.bank;
    p.Heading = a.headingTrue;
    p.OnGround = a.simOnGround ? 1 : 0;
    // Clamped before the unsigned cast: -3.2 becomes 0, while 120.6 rounds to 121.
    p.Airspeed = static_cast<std::uint32_t>(std::lround(std::max(0.0, a.airspeedIndicated)));
    return p;
}

void ApplyInitPosition(ServedAircraft& a, const InitPosition& p) {
    a.latitude = p.Latitude;
    a.longitude = p.Longitude;
    a.altitude = p.Altitude;
    a.pitch = p.Pitch;
    a.bank = p.Bank;
    a.headingTrue = p.Heading;
    a.simOnGround = p.OnGround != 0;
    if (std::optional<double> knots = PlacedAirspeed(p)) {
        a.airspeedIndicated = *knots;
        a.airspeedTrue = *knots;
        a.groundVelocity = *knots;
    }
}

} // namespace simulator::server

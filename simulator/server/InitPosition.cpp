#include "simulator/server/InitPosition.h"

#include "platform/simconnect/protocol/Protocol.h"

#include <algorithm>
#include <cmath>

namespace simulator::server {

std::optional<InitPosition> ReadInitPosition(std::span<const std::uint8_t> bytes) {
    wire::PacketReader r(bytes);
    InitPosition p{};
    p.Latitude = r.F64();
    p.Longitude = r.F64();
    p.Altitude = r.F64();
    p.Pitch = r.F64();
    p.Bank = r.F64();
    p.Heading = r.F64();
    p.OnGround = r.U32();
    p.Airspeed = r.U32();
    if (!r.ok()) {
        return std::nullopt;
    }
    return p;
}

void WriteInitPosition(wire::PacketWriter& w, const InitPosition& p) {
    w.F64(p.Latitude);
    w.F64(p.Longitude);
    w.F64(p.Altitude);
    w.F64(p.Pitch);
    w.F64(p.Bank);
    w.F64(p.Heading);
    w.U32(p.OnGround);
    w.U32(p.Airspeed);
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
    if (p.Airspeed == kAirspeedKeep) {
        return;
    }
    double knots = p.Airspeed == kAirspeedCruise ? kCruiseAirspeedKnots : p.Airspeed;
    a.airspeedIndicated = knots;
    a.airspeedTrue = knots;
    a.groundVelocity = knots;
}

} // namespace simulator::server

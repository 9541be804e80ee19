// The 56-byte initial-position record: where a placement puts the user aircraft.
#pragma once

#include "simulator/AircraftState.h"

#include <cstdint>
#include <optional>
#include <span>

namespace wire {
class PacketWriter;
}

namespace vreksim {

struct InitPosition {
    double Latitude = 0.0;
    double Longitude = 0.0;
    double Altitude = 0.0;
    double Pitch = 0.0;
    double Bank = 0.0;
    double Heading = 0.0;
    std::uint32_t OnGround = 0;
    std::uint32_t Airspeed = 0;
};

constexpr std::size_t kInitPositionSize = 56;
constexpr std::uint32_t kAirspeedCruise = 0xFFFFFFFFu;
constexpr std::uint32_t kAirspeedKeep = 0xFFFFFFFEu;
// The indicated airspeed taken for "cruise speed".
constexpr double kCruiseAirspeedKnots = 250.0;

std::optional<InitPosition> ReadInitPosition(std::span<const std::uint8_t> bytes);
void WriteInitPosition(wire::PacketWriter& w, const InitPosition& p);

// The aircraft's present position in the record's terms.
InitPosition CurrentPosition(const AircraftState& a);

// Moves the aircraft: position, altitude, attitude, true heading, the on-ground flag and the
// airspeed (indicated, true and ground speed alike), unless the record says to keep it.
void ApplyInitPosition(AircraftState& a, const InitPosition& p);

} // namespace vreksim

// The simulator's initial-position record, in a header of its own: the runway line reader
// fills it without linking the port.
#pragma once

#include <cstdint>

namespace platform::simport {

// The simulator's initial-position record, field for field and byte for byte as the client
// library declares it (the link checks that the two layouts agree).
struct StartPosition {
    double Latitude;
    double Longitude;
    double Altitude;
    double Pitch;
    double Bank;
    double Heading;
    std::uint32_t OnGround;
    std::uint32_t Airspeed;
    bool operator==(const StartPosition&) const = default;
};
static_assert(sizeof(StartPosition) == 56);

} // namespace platform::simport

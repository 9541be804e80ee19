// The protocol's numbers as they travel on the wire: message ids, exception codes, data types,
// periods, flags, the Text reply's result and the initial-position record. Both ends take them
// from here: the server directly, the client library's API checks its own declarations against
// them, so the bytes on the wire cannot differ between the two.
#pragma once

#include <cstdint>

namespace wire {

inline constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
inline constexpr std::uint32_t kUnknownGroup = 0xFFFFFFFFu;
inline constexpr std::uint32_t kUnknownIndex = 0xFFFFFFFFu;
inline constexpr std::uint32_t kUserObject = 0;

inline constexpr std::uint32_t kRecvException = 1;
inline constexpr std::uint32_t kRecvOpen = 2;
inline constexpr std::uint32_t kRecvQuit = 3;
inline constexpr std::uint32_t kRecvEvent = 4;
inline constexpr std::uint32_t kRecvSimObjectData = 8;

inline constexpr std::uint32_t kExceptionSizeMismatch = 2;
inline constexpr std::uint32_t kExceptionUnrecognizedId = 3;
inline constexpr std::uint32_t kExceptionUnopened = 4;
inline constexpr std::uint32_t kExceptionVersionMismatch = 5;
inline constexpr std::uint32_t kExceptionNameUnrecognized = 7;
inline constexpr std::uint32_t kExceptionInvalidDataType = 18;
inline constexpr std::uint32_t kExceptionInvalidDataSize = 19;
inline constexpr std::uint32_t kExceptionInvalidEnum = 27;

inline constexpr std::uint32_t kDataInt32 = 1;
inline constexpr std::uint32_t kDataInt64 = 2;
inline constexpr std::uint32_t kDataFloat32 = 3;
inline constexpr std::uint32_t kDataFloat64 = 4;
inline constexpr std::uint32_t kDataInitPosition = 12;

inline constexpr std::uint32_t kPeriodNever = 0;
inline constexpr std::uint32_t kPeriodOnce = 1;
inline constexpr std::uint32_t kPeriodVisualFrame = 2;
inline constexpr std::uint32_t kPeriodSimFrame = 3;
inline constexpr std::uint32_t kPeriodSecond = 4;

inline constexpr std::uint32_t kRequestFlagChanged = 1;
inline constexpr std::uint32_t kRequestFlagTagged = 2;

// The Text reply's result: the text is on screen.
inline constexpr std::uint32_t kTextResultDisplayed = 0x10000;

// The initial-position record's airspeed field: these two words instead of knots.
inline constexpr std::uint32_t kAirspeedCruise = 0xFFFFFFFFu;
inline constexpr std::uint32_t kAirspeedKeep = 0xFFFFFFFEu;

// The 56-byte initial-position record, as a placement carries it.
#pragma pack(push, 1)
struct InitPositionRecord {
    double Latitude;
    double Longitude;
    double Altitude;
    double Pitch;
    double Bank;
    double Heading;
    std::uint32_t OnGround;
    std::uint32_t Airspeed;
};
#pragma pack(pop)
static_assert(sizeof(InitPositionRecord) == 56);

} // namespace wire

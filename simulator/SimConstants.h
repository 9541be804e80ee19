// Numbers of the protocol as the server side uses them: message ids, exception codes, data
// types, periods and flags.
#pragma once

#include <cstdint>

namespace vreksim {

constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
constexpr std::uint32_t kUnknownGroup = 0xFFFFFFFFu;
constexpr std::uint32_t kUnknownIndex = 0xFFFFFFFFu;
constexpr std::uint32_t kUserObject = 0;

enum RecvId : std::uint32_t {
    kRecvException = 1,
    kRecvOpen = 2,
    kRecvQuit = 3,
    kRecvEvent = 4,
    kRecvSimObjectData = 8,
};

enum ExceptionCode : std::uint32_t {
    kExceptionSizeMismatch = 2,
    kExceptionUnrecognizedId = 3,
    kExceptionUnopened = 4,
    kExceptionVersionMismatch = 5,
    kExceptionNameUnrecognized = 7,
    kExceptionInvalidDataType = 18,
    kExceptionInvalidDataSize = 19,
    kExceptionInvalidEnum = 27,
};

enum DataType : std::uint32_t {
    kDataInt32 = 1,
    kDataInt64 = 2,
    kDataFloat32 = 3,
    kDataFloat64 = 4,
    kDataInitPosition = 12,
};

enum Period : std::uint32_t {
    kPeriodNever = 0,
    kPeriodOnce = 1,
    kPeriodVisualFrame = 2,
    kPeriodSimFrame = 3,
    kPeriodSecond = 4,
};

constexpr std::uint32_t kRequestFlagChanged = 1;
constexpr std::uint32_t kRequestFlagTagged = 2;

constexpr std::uint32_t kTextResultDisplayed = 0x10000;

constexpr int kFramesPerSecond = 60;

} // namespace vreksim

// Numbers of the protocol as the server side uses them: message ids, exception codes, data
// types, periods and flags, taken from the protocol code the client library checks itself
// against, so client and server can never disagree on them.
#pragma once

#include "platform/simconnect/protocol/WireNumbers.h"
#include "simulator/FrameRate.h"

#include <cstdint>

namespace simulator::server {

// As the up event of an input mapping, this means that nothing is sent on release.
constexpr std::uint32_t kUnused = wire::kUnused;
// Sent as the group of an event that is in no notification group.
constexpr std::uint32_t kUnknownGroup = wire::kUnknownGroup;
constexpr std::uint32_t kUnknownIndex = wire::kUnknownIndex;
// The one object that data requests and writes accept; other ids are answered with
// kExceptionUnrecognizedId.
constexpr std::uint32_t kUserObject = wire::kUserObject;

constexpr std::uint32_t kRecvException = wire::kRecvException;
constexpr std::uint32_t kRecvOpen = wire::kRecvOpen;
constexpr std::uint32_t kRecvQuit = wire::kRecvQuit;
constexpr std::uint32_t kRecvEvent = wire::kRecvEvent;
constexpr std::uint32_t kRecvSimObjectData = wire::kRecvSimObjectData;

constexpr std::uint32_t kExceptionSizeMismatch = wire::kExceptionSizeMismatch;
constexpr std::uint32_t kExceptionUnrecognizedId = wire::kExceptionUnrecognizedId;
constexpr std::uint32_t kExceptionUnopened = wire::kExceptionUnopened;
constexpr std::uint32_t kExceptionVersionMismatch = wire::kExceptionVersionMismatch;
constexpr std::uint32_t kExceptionNameUnrecognized = wire::kExceptionNameUnrecognized;
constexpr std::uint32_t kExceptionInvalidDataType = wire::kExceptionInvalidDataType;
// Answers written data that does not fit its definition.
constexpr std::uint32_t kExceptionInvalidDataSize = wire::kExceptionInvalidDataSize;
// Answers written data that fits but would take the aircraft out of range; the aircraft then stays
// as it was.
constexpr std::uint32_t kExceptionDataError = wire::kExceptionDataError;
// Covers both limits on requests: their number and the datums they serve each frame.
constexpr std::uint32_t kExceptionTooManyRequests = wire::kExceptionTooManyRequests;
constexpr std::uint32_t kExceptionDefinitionError = wire::kExceptionDefinitionError;
constexpr std::uint32_t kExceptionInvalidEnum = wire::kExceptionInvalidEnum;

constexpr std::uint32_t kDataInt32 = wire::kDataInt32;
constexpr std::uint32_t kDataInt64 = wire::kDataInt64;
constexpr std::uint32_t kDataFloat32 = wire::kDataFloat32;
constexpr std::uint32_t kDataFloat64 = wire::kDataFloat64;
// Stands for a whole position record, not a single number.
constexpr std::uint32_t kDataInitPosition = wire::kDataInitPosition;

// A request with this period stops the running one of the same id.
constexpr std::uint32_t kPeriodNever = wire::kPeriodNever;
// Sent on the first frame and then finished; origin and limit have no effect.
constexpr std::uint32_t kPeriodOnce = wire::kPeriodOnce;
// Scheduled exactly like kPeriodSimFrame, at one frame per period.
constexpr std::uint32_t kPeriodVisualFrame = wire::kPeriodVisualFrame;
constexpr std::uint32_t kPeriodSimFrame = wire::kPeriodSimFrame;
// Counts as kFramesPerSecond frames. It also serves as the upper bound when a request's period is
// checked.
constexpr std::uint32_t kPeriodSecond = wire::kPeriodSecond;

// A bit to be tested with a mask, as it can be combined with kRequestFlagTagged.
constexpr std::uint32_t kRequestFlagChanged = wire::kRequestFlagChanged;
constexpr std::uint32_t kRequestFlagTagged = wire::kRequestFlagTagged;

constexpr std::uint32_t kTextResultDisplayed = wire::kTextResultDisplayed;

} // namespace simulator::server

// Numbers of the protocol as the server side uses them: message ids, exception codes, data
// types, periods and flags. The values are the client library's own declarations, so client and
// server can never disagree on them.
#pragma once

#include "platform/simconnect/SimConnect.h"

#include <cstdint>

namespace simulator::server {

constexpr std::uint32_t kUnused = SIMCONNECT_UNUSED;
constexpr std::uint32_t kUnknownGroup = SIMCONNECT_UNKNOWN_GROUP;
constexpr std::uint32_t kUnknownIndex = SIMCONNECT_UNKNOWN_INDEX;
constexpr std::uint32_t kUserObject = SIMCONNECT_OBJECT_ID_USER;

constexpr std::uint32_t kRecvException = SIMCONNECT_RECV_ID_EXCEPTION;
constexpr std::uint32_t kRecvOpen = SIMCONNECT_RECV_ID_OPEN;
constexpr std::uint32_t kRecvQuit = SIMCONNECT_RECV_ID_QUIT;
constexpr std::uint32_t kRecvEvent = SIMCONNECT_RECV_ID_EVENT;
constexpr std::uint32_t kRecvSimObjectData = SIMCONNECT_RECV_ID_SIMOBJECT_DATA;

constexpr std::uint32_t kExceptionSizeMismatch = SIMCONNECT_EXCEPTION_SIZE_MISMATCH;
constexpr std::uint32_t kExceptionUnrecognizedId = SIMCONNECT_EXCEPTION_UNRECOGNIZED_ID;
constexpr std::uint32_t kExceptionUnopened = SIMCONNECT_EXCEPTION_UNOPENED;
constexpr std::uint32_t kExceptionVersionMismatch = SIMCONNECT_EXCEPTION_VERSION_MISMATCH;
constexpr std::uint32_t kExceptionNameUnrecognized = SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED;
constexpr std::uint32_t kExceptionInvalidDataType = SIMCONNECT_EXCEPTION_INVALID_DATA_TYPE;
constexpr std::uint32_t kExceptionInvalidDataSize = SIMCONNECT_EXCEPTION_INVALID_DATA_SIZE;
constexpr std::uint32_t kExceptionInvalidEnum = SIMCONNECT_EXCEPTION_INVALID_ENUM;

constexpr std::uint32_t kDataInt32 = SIMCONNECT_DATATYPE_INT32;
constexpr std::uint32_t kDataInt64 = SIMCONNECT_DATATYPE_INT64;
constexpr std::uint32_t kDataFloat32 = SIMCONNECT_DATATYPE_FLOAT32;
constexpr std::uint32_t kDataFloat64 = SIMCONNECT_DATATYPE_FLOAT64;
constexpr std::uint32_t kDataInitPosition = SIMCONNECT_DATATYPE_INITPOSITION;

constexpr std::uint32_t kPeriodNever = SIMCONNECT_PERIOD_NEVER;
constexpr std::uint32_t kPeriodOnce = SIMCONNECT_PERIOD_ONCE;
constexpr std::uint32_t kPeriodVisualFrame = SIMCONNECT_PERIOD_VISUAL_FRAME;
constexpr std::uint32_t kPeriodSimFrame = SIMCONNECT_PERIOD_SIM_FRAME;
constexpr std::uint32_t kPeriodSecond = SIMCONNECT_PERIOD_SECOND;

constexpr std::uint32_t kRequestFlagChanged = SIMCONNECT_DATA_REQUEST_FLAG_CHANGED;
constexpr std::uint32_t kRequestFlagTagged = SIMCONNECT_DATA_REQUEST_FLAG_TAGGED;

// The Text reply's result: the text is on screen.
constexpr std::uint32_t kTextResultDisplayed = 0x10000;

constexpr int kFramesPerSecond = 60;

} // namespace simulator::server

// The simulator's client interface: the operations, records and constants the trainer uses,
// declared here from the documented API. The implementation speaks the simulator's network
// protocol over TCP (see protocol/Protocol.h).
#pragma once

#include "platform/simconnect/protocol/WireNumbers.h"

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
// The platform's own types, of the same 32-bit widths: a file that also includes <windows.h>
// sees one declaration of each.
using DWORD = unsigned long;
using HRESULT = long;
using BOOL = int;
struct HWND__;
using HWND = HWND__*;
#else
using DWORD = std::uint32_t;
using HRESULT = std::int32_t;
using BOOL = std::int32_t;
using HWND = void*;
#endif
using HANDLE = void*;
using LPCSTR = const char*;

// <windows.h>, when a file includes it first, defines these as macros of the same values.
#ifndef S_OK
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
#endif

#ifndef SUCCEEDED
inline bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
inline bool FAILED(HRESULT hr) {
    return hr < 0;
}
#endif

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

using SIMCONNECT_DATA_DEFINITION_ID = DWORD;
using SIMCONNECT_DATA_REQUEST_ID = DWORD;
using SIMCONNECT_OBJECT_ID = DWORD;
using SIMCONNECT_CLIENT_EVENT_ID = DWORD;
using SIMCONNECT_NOTIFICATION_GROUP_ID = DWORD;
using SIMCONNECT_INPUT_GROUP_ID = DWORD;
using SIMCONNECT_DATA_REQUEST_FLAG = DWORD;
using SIMCONNECT_DATA_SET_FLAG = DWORD;

constexpr DWORD SIMCONNECT_UNUSED = 0xFFFFFFFFu;
constexpr SIMCONNECT_OBJECT_ID SIMCONNECT_OBJECT_ID_USER = 0;
constexpr DWORD SIMCONNECT_OPEN_CONFIGINDEX_LOCAL = 0xFFFFFFFFu;
constexpr DWORD SIMCONNECT_UNKNOWN_SENDID = 0;
constexpr DWORD SIMCONNECT_UNKNOWN_INDEX = 0xFFFFFFFFu;
constexpr DWORD SIMCONNECT_UNKNOWN_GROUP = 0xFFFFFFFFu;

constexpr SIMCONNECT_DATA_REQUEST_FLAG SIMCONNECT_DATA_REQUEST_FLAG_DEFAULT = 0;
constexpr SIMCONNECT_DATA_REQUEST_FLAG SIMCONNECT_DATA_REQUEST_FLAG_CHANGED = 1;
constexpr SIMCONNECT_DATA_REQUEST_FLAG SIMCONNECT_DATA_REQUEST_FLAG_TAGGED = 2;
constexpr SIMCONNECT_DATA_SET_FLAG SIMCONNECT_DATA_SET_FLAG_DEFAULT = 0;
constexpr SIMCONNECT_DATA_SET_FLAG SIMCONNECT_DATA_SET_FLAG_TAGGED = 1;

enum SIMCONNECT_RECV_ID : DWORD {
    SIMCONNECT_RECV_ID_NULL = 0,
    SIMCONNECT_RECV_ID_EXCEPTION = 1,
    SIMCONNECT_RECV_ID_OPEN = 2,
    SIMCONNECT_RECV_ID_QUIT = 3,
    SIMCONNECT_RECV_ID_EVENT = 4,
    SIMCONNECT_RECV_ID_EVENT_OBJECT_ADDREMOVE = 5,
    SIMCONNECT_RECV_ID_EVENT_FILENAME = 6,
    SIMCONNECT_RECV_ID_EVENT_FRAME = 7,
    SIMCONNECT_RECV_ID_SIMOBJECT_DATA = 8,
    SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE = 9,
    SIMCONNECT_RECV_ID_WEATHER_OBSERVATION = 10,
    SIMCONNECT_RECV_ID_CLOUD_STATE = 11,
    SIMCONNECT_RECV_ID_ASSIGNED_OBJECT_ID = 12,
    SIMCONNECT_RECV_ID_RESERVED_KEY = 13,
    SIMCONNECT_RECV_ID_CUSTOM_ACTION = 14,
    SIMCONNECT_RECV_ID_SYSTEM_STATE = 15,
    SIMCONNECT_RECV_ID_CLIENT_DATA = 16,
    SIMCONNECT_RECV_ID_EVENT_WEATHER_MODE = 17,
    SIMCONNECT_RECV_ID_AIRPORT_LIST = 18,
    SIMCONNECT_RECV_ID_VOR_LIST = 19,
    SIMCONNECT_RECV_ID_NDB_LIST = 20,
    SIMCONNECT_RECV_ID_WAYPOINT_LIST = 21,
    SIMCONNECT_RECV_ID_EVENT_MULTIPLAYER_SERVER_STARTED = 22,
    SIMCONNECT_RECV_ID_EVENT_MULTIPLAYER_CLIENT_STARTED = 23,
    SIMCONNECT_RECV_ID_EVENT_MULTIPLAYER_SESSION_ENDED = 24,
    SIMCONNECT_RECV_ID_EVENT_RACE_END = 25,
    SIMCONNECT_RECV_ID_EVENT_RACE_LAP = 26,
};

enum SIMCONNECT_DATATYPE : DWORD {
    SIMCONNECT_DATATYPE_INVALID = 0,
    SIMCONNECT_DATATYPE_INT32 = 1,
    SIMCONNECT_DATATYPE_INT64 = 2,
    SIMCONNECT_DATATYPE_FLOAT32 = 3,
    SIMCONNECT_DATATYPE_FLOAT64 = 4,
    SIMCONNECT_DATATYPE_STRING8 = 5,
    SIMCONNECT_DATATYPE_STRING32 = 6,
    SIMCONNECT_DATATYPE_STRING64 = 7,
    SIMCONNECT_DATATYPE_STRING128 = 8,
    SIMCONNECT_DATATYPE_STRING256 = 9,
    SIMCONNECT_DATATYPE_STRING260 = 10,
    SIMCONNECT_DATATYPE_STRINGV = 11,
    SIMCONNECT_DATATYPE_INITPOSITION = 12,
    SIMCONNECT_DATATYPE_MARKERSTATE = 13,
    SIMCONNECT_DATATYPE_WAYPOINT = 14,
    SIMCONNECT_DATATYPE_LATLONALT = 15,
    SIMCONNECT_DATATYPE_XYZ = 16,
    SIMCONNECT_DATATYPE_MAX = 17,
};

enum SIMCONNECT_PERIOD : DWORD {
    SIMCONNECT_PERIOD_NEVER = 0,
    SIMCONNECT_PERIOD_ONCE = 1,
    SIMCONNECT_PERIOD_VISUAL_FRAME = 2,
    SIMCONNECT_PERIOD_SIM_FRAME = 3,
    SIMCONNECT_PERIOD_SECOND = 4,
};

enum SIMCONNECT_STATE : DWORD {
    SIMCONNECT_STATE_OFF = 0,
    SIMCONNECT_STATE_ON = 1,
};

enum SIMCONNECT_TEXT_TYPE : DWORD {
    SIMCONNECT_TEXT_TYPE_SCROLL_BLACK = 0,
    SIMCONNECT_TEXT_TYPE_SCROLL_WHITE = 1,
    SIMCONNECT_TEXT_TYPE_SCROLL_RED = 2,
    SIMCONNECT_TEXT_TYPE_SCROLL_GREEN = 3,
    SIMCONNECT_TEXT_TYPE_SCROLL_BLUE = 4,
    SIMCONNECT_TEXT_TYPE_SCROLL_YELLOW = 5,
    SIMCONNECT_TEXT_TYPE_SCROLL_MAGENTA = 6,
    SIMCONNECT_TEXT_TYPE_SCROLL_CYAN = 7,
    SIMCONNECT_TEXT_TYPE_PRINT_BLACK = 0x100,
    SIMCONNECT_TEXT_TYPE_PRINT_WHITE = 0x101,
    SIMCONNECT_TEXT_TYPE_PRINT_RED = 0x102,
    SIMCONNECT_TEXT_TYPE_PRINT_GREEN = 0x103,
    SIMCONNECT_TEXT_TYPE_PRINT_BLUE = 0x104,
    SIMCONNECT_TEXT_TYPE_PRINT_YELLOW = 0x105,
    SIMCONNECT_TEXT_TYPE_PRINT_MAGENTA = 0x106,
    SIMCONNECT_TEXT_TYPE_PRINT_CYAN = 0x107,
    SIMCONNECT_TEXT_TYPE_MENU = 0x200,
};

enum SIMCONNECT_EXCEPTION : DWORD {
    SIMCONNECT_EXCEPTION_NONE = 0,
    SIMCONNECT_EXCEPTION_ERROR = 1,
    SIMCONNECT_EXCEPTION_SIZE_MISMATCH = 2,
    SIMCONNECT_EXCEPTION_UNRECOGNIZED_ID = 3,
    SIMCONNECT_EXCEPTION_UNOPENED = 4,
    SIMCONNECT_EXCEPTION_VERSION_MISMATCH = 5,
    SIMCONNECT_EXCEPTION_TOO_MANY_GROUPS = 6,
    SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED = 7,
    SIMCONNECT_EXCEPTION_TOO_MANY_EVENT_NAMES = 8,
    SIMCONNECT_EXCEPTION_EVENT_ID_DUPLICATE = 9,
    SIMCONNECT_EXCEPTION_TOO_MANY_MAPS = 10,
    SIMCONNECT_EXCEPTION_TOO_MANY_OBJECTS = 11,
    SIMCONNECT_EXCEPTION_TOO_MANY_REQUESTS = 12,
    SIMCONNECT_EXCEPTION_INVALID_DATA_TYPE = 18,
    SIMCONNECT_EXCEPTION_INVALID_DATA_SIZE = 19,
    SIMCONNECT_EXCEPTION_DATA_ERROR = 20,
    SIMCONNECT_EXCEPTION_INVALID_ARRAY = 21,
    SIMCONNECT_EXCEPTION_ILLEGAL_OPERATION = 25,
    SIMCONNECT_EXCEPTION_INVALID_ENUM = 27,
    SIMCONNECT_EXCEPTION_DEFINITION_ERROR = 28,
    SIMCONNECT_EXCEPTION_DUPLICATE_ID = 29,
    SIMCONNECT_EXCEPTION_DATUM_ID = 30,
    SIMCONNECT_EXCEPTION_OUT_OF_BOUNDS = 31,
};

// Received records are byte-packed exactly as they travel, so a data message's values begin
// at dwData.
#pragma pack(push, 1)
struct SIMCONNECT_RECV {
    DWORD dwSize;
    DWORD dwVersion;
    DWORD dwID;
};

struct SIMCONNECT_RECV_EXCEPTION : SIMCONNECT_RECV {
    DWORD dwException;
    DWORD dwSendID;
    DWORD dwIndex;
};

struct SIMCONNECT_RECV_OPEN : SIMCONNECT_RECV {
    char szApplicationName[256];
    DWORD dwApplicationVersionMajor;
    DWORD dwApplicationVersionMinor;
    DWORD dwApplicationBuildMajor;
    DWORD dwApplicationBuildMinor;
    DWORD dwSimConnectVersionMajor;
    DWORD dwSimConnectVersionMinor;
    DWORD dwSimConnectBuildMajor;
    DWORD dwSimConnectBuildMinor;
    DWORD dwReserved1;
    DWORD dwReserved2;
};

struct SIMCONNECT_RECV_QUIT : SIMCONNECT_RECV {};

struct SIMCONNECT_RECV_EVENT : SIMCONNECT_RECV {
    DWORD uGroupID;
    DWORD uEventID;
    DWORD dwData;
};

struct SIMCONNECT_RECV_SIMOBJECT_DATA : SIMCONNECT_RECV {
    DWORD dwRequestID;
    DWORD dwObjectID;
    DWORD dwDefineID;
    DWORD dwFlags;
    DWORD dwentrynumber;
    DWORD dwoutof;
    DWORD dwDefineCount;
    DWORD dwData;
};

struct SIMCONNECT_DATA_INITPOSITION {
    double Latitude;
    double Longitude;
    double Altitude;
    double Pitch;
    double Bank;
    double Heading;
    DWORD OnGround;
    DWORD Airspeed;
};
#pragma pack(pop)

static_assert(sizeof(SIMCONNECT_RECV) == 12);
static_assert(sizeof(SIMCONNECT_RECV_EXCEPTION) == 24);
static_assert(sizeof(SIMCONNECT_RECV_OPEN) == 308);
static_assert(sizeof(SIMCONNECT_RECV_EVENT) == 24);
static_assert(sizeof(SIMCONNECT_RECV_SIMOBJECT_DATA) == 44);
static_assert(sizeof(SIMCONNECT_DATA_INITPOSITION) == 56);

constexpr DWORD SIMCONNECT_INITPOSITION_AIRSPEED_CRUISE = 0xFFFFFFFFu;
constexpr DWORD SIMCONNECT_INITPOSITION_AIRSPEED_KEEP = 0xFFFFFFFEu;

// The API's numbers are the protocol code's: the server takes the same ones from there.
static_assert(SIMCONNECT_UNUSED == wire::kUnused && SIMCONNECT_OBJECT_ID_USER == wire::kUserObject);
static_assert(SIMCONNECT_UNKNOWN_INDEX == wire::kUnknownIndex &&
              SIMCONNECT_UNKNOWN_GROUP == wire::kUnknownGroup);
static_assert(SIMCONNECT_RECV_ID_EXCEPTION == wire::kRecvException &&
              SIMCONNECT_RECV_ID_OPEN == wire::kRecvOpen &&
              SIMCONNECT_RECV_ID_QUIT == wire::kRecvQuit &&
              SIMCONNECT_RECV_ID_EVENT == wire::kRecvEvent &&
              SIMCONNECT_RECV_ID_SIMOBJECT_DATA == wire::kRecvSimObjectData);
static_assert(SIMCONNECT_EXCEPTION_SIZE_MISMATCH == wire::kExceptionSizeMismatch &&
              SIMCONNECT_EXCEPTION_UNRECOGNIZED_ID == wire::kExceptionUnrecognizedId &&
              SIMCONNECT_EXCEPTION_UNOPENED == wire::kExceptionUnopened &&
              SIMCONNECT_EXCEPTION_VERSION_MISMATCH == wire::kExceptionVersionMismatch &&
              SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED == wire::kExceptionNameUnrecognized &&
              SIMCONNECT_EXCEPTION_INVALID_DATA_TYPE == wire::kExceptionInvalidDataType &&
              SIMCONNECT_EXCEPTION_INVALID_DATA_SIZE == wire::kExceptionInvalidDataSize &&
              SIMCONNECT_EXCEPTION_INVALID_ENUM == wire::kExceptionInvalidEnum);
static_assert(SIMCONNECT_DATATYPE_INT32 == wire::kDataInt32 &&
              SIMCONNECT_DATATYPE_INT64 == wire::kDataInt64 &&
              SIMCONNECT_DATATYPE_FLOAT32 == wire::kDataFloat32 &&
              SIMCONNECT_DATATYPE_FLOAT64 == wire::kDataFloat64 &&
              SIMCONNECT_DATATYPE_INITPOSITION == wire::kDataInitPosition);
static_assert(SIMCONNECT_PERIOD_NEVER == wire::kPeriodNever &&
              SIMCONNECT_PERIOD_ONCE == wire::kPeriodOnce &&
              SIMCONNECT_PERIOD_VISUAL_FRAME == wire::kPeriodVisualFrame &&
              SIMCONNECT_PERIOD_SIM_FRAME == wire::kPeriodSimFrame &&
              SIMCONNECT_PERIOD_SECOND == wire::kPeriodSecond);
static_assert(SIMCONNECT_DATA_REQUEST_FLAG_CHANGED == wire::kRequestFlagChanged &&
              SIMCONNECT_DATA_REQUEST_FLAG_TAGGED == wire::kRequestFlagTagged);
static_assert(SIMCONNECT_INITPOSITION_AIRSPEED_CRUISE == wire::kAirspeedCruise &&
              SIMCONNECT_INITPOSITION_AIRSPEED_KEEP == wire::kAirspeedKeep);
static_assert(sizeof(SIMCONNECT_DATA_INITPOSITION) == sizeof(wire::InitPositionRecord) &&
              offsetof(SIMCONNECT_DATA_INITPOSITION, Heading) ==
                  offsetof(wire::InitPositionRecord, Heading) &&
              offsetof(SIMCONNECT_DATA_INITPOSITION, OnGround) ==
                  offsetof(wire::InitPositionRecord, OnGround) &&
              offsetof(SIMCONNECT_DATA_INITPOSITION, Airspeed) ==
                  offsetof(wire::InitPositionRecord, Airspeed));

// Called on the thread that calls SimConnect_CallDispatch, once per received message.
// The message stays valid only for the duration of the call. Messages are handed over
// from 8-byte aligned storage, so the values at dwData may be read in place.
using DispatchProc = void (*)(SIMCONNECT_RECV* pData, DWORD cbData, void* pContext);

HRESULT SimConnect_Open(HANDLE* phSimConnect, LPCSTR szName, HWND hWnd, DWORD UserEventWin32,
                        HANDLE hEventHandle, DWORD ConfigIndex);
HRESULT SimConnect_Close(HANDLE hSimConnect);
HRESULT SimConnect_CallDispatch(HANDLE hSimConnect, DispatchProc pfcnDispatch, void* pContext);
HRESULT SimConnect_AddToDataDefinition(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                       const char* DatumName, const char* UnitsName,
                                       SIMCONNECT_DATATYPE DatumType = SIMCONNECT_DATATYPE_FLOAT64,
                                       float fEpsilon = 0, DWORD DatumID = SIMCONNECT_UNUSED);
HRESULT SimConnect_RequestDataOnSimObject(HANDLE hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID,
                                          SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                          SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_PERIOD Period,
                                          SIMCONNECT_DATA_REQUEST_FLAG Flags = 0, DWORD origin = 0,
                                          DWORD interval = 0, DWORD limit = 0);
HRESULT SimConnect_SetDataOnSimObject(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                      SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_DATA_SET_FLAG Flags,
                                      DWORD ArrayCount, DWORD cbUnitSize, void* pDataSet);
HRESULT SimConnect_MapClientEventToSimEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                            const char* EventName = "");
HRESULT
SimConnect_MapInputEventToClientEvent(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                      const char* szInputDefinition,
                                      SIMCONNECT_CLIENT_EVENT_ID DownEventID, DWORD DownValue = 0,
                                      SIMCONNECT_CLIENT_EVENT_ID UpEventID = SIMCONNECT_UNUSED,
                                      DWORD UpValue = 0, BOOL bMaskable = FALSE);
HRESULT SimConnect_SetInputGroupState(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                      DWORD dwState);
HRESULT SimConnect_AddClientEventToNotificationGroup(HANDLE hSimConnect,
                                                     SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                                     SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                     BOOL bMaskable = FALSE);
HRESULT SimConnect_Text(HANDLE hSimConnect, SIMCONNECT_TEXT_TYPE type, float fTimeSeconds,
                        SIMCONNECT_CLIENT_EVENT_ID EventID, DWORD cbUnitSize, void* pDataSet);
HRESULT SimConnect_WeatherSetModeGlobal(HANDLE hSimConnect);
HRESULT SimConnect_WeatherSetObservation(HANDLE hSimConnect, DWORD Seconds, const char* szMETAR);

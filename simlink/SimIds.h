// The numbers under which the trainer registers its data definitions, requests, events and
// groups with the simulator. Each kind is numbered on its own.
#pragma once

#include "platform/simconnect/SimConnect.h"
#include "platform/simport/SimPort.h"

constexpr SIMCONNECT_DATA_DEFINITION_ID DEF_INIT_POSITION = 0;
constexpr SIMCONNECT_DATA_DEFINITION_ID DEF_POSITION = 1;
constexpr SIMCONNECT_DATA_DEFINITION_ID DEF_FLIGHT = 2;
constexpr SIMCONNECT_DATA_DEFINITION_ID DEF_LOCALIZER = 3;

constexpr SIMCONNECT_DATA_REQUEST_ID REQ_POSITION = 0;
constexpr SIMCONNECT_DATA_REQUEST_ID REQ_FLIGHT = 1;
constexpr SIMCONNECT_DATA_REQUEST_ID REQ_LOCALIZER = 2;

// The number the logic knows the hot key by.
constexpr SIMCONNECT_CLIENT_EVENT_ID EVT_CTRLSHIFTA = platform::simport::kHotKeyEvent;
// Passed with the in-simulator report text; never mapped or registered.
constexpr SIMCONNECT_CLIENT_EVENT_ID EVT_REPORT_TEXT = 2;

constexpr SIMCONNECT_INPUT_GROUP_ID INPUT_GROUP_HOTKEY = 0;
constexpr SIMCONNECT_NOTIFICATION_GROUP_ID NOTIFY_GROUP_HOTKEY = 0;

// The registration sequence of one connection, in the order the simulator must see it.
#include "approach/Approach.h"
#include "landing/Landing.h"
#include "platform/simport/SampleData.h"
#include "simlink/SimLink.h"

#include <span>

namespace {

using platform::simport::kFlightSampleData;
using platform::simport::kLocalizerSampleData;
using platform::simport::kPositionSampleData;
using platform::simport::SampleDatum;

void AddFloatData(HANDLE connection, SIMCONNECT_DATA_DEFINITION_ID definition,
                  std::span<const SampleDatum> data) {
    for (const SampleDatum& datum : data) {
        SimConnect_AddToDataDefinition(connection, definition, datum.name, datum.unit,
                                       SIMCONNECT_DATATYPE_FLOAT64, 0.0f, SIMCONNECT_UNUSED);
    }
}

void RequestFlightSamples(DWORD origin) {
    SimConnect_RequestDataOnSimObject(g_hSimConnect.load(), REQ_FLIGHT, DEF_FLIGHT,
                                      SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_VISUAL_FRAME,
                                      SIMCONNECT_DATA_REQUEST_FLAG_DEFAULT, origin, 0, 0);
}

} // namespace

void AddFlightSampleData(HANDLE connection, SIMCONNECT_DATA_DEFINITION_ID definition) {
    AddFloatData(connection, definition, kFlightSampleData);
}

void AddLocalizerSampleData(HANDLE connection, SIMCONNECT_DATA_DEFINITION_ID definition) {
    AddFloatData(connection, definition, kLocalizerSampleData);
}

void RegisterPlacement() {
    const HANDLE handle = g_hSimConnect.load();
    SimConnect_AddToDataDefinition(handle, DEF_INIT_POSITION, "Initial Position", nullptr,
                                   SIMCONNECT_DATATYPE_INITPOSITION, 0.0f, SIMCONNECT_UNUSED);
    SimConnect_MapClientEventToSimEvent(handle, EVT_CTRLSHIFTA, "My.CTRLSHIFTA");
    SimConnect_MapInputEventToClientEvent(handle, INPUT_GROUP_HOTKEY, "ctrl+shift+A",
                                          EVT_CTRLSHIFTA, 0, SIMCONNECT_UNUSED, 0, FALSE);
    SimConnect_SetInputGroupState(handle, INPUT_GROUP_HOTKEY, SIMCONNECT_STATE_OFF);
    SimConnect_AddClientEventToNotificationGroup(handle, NOTIFY_GROUP_HOTKEY, EVT_CTRLSHIFTA,
                                                 FALSE);
    SimConnect_SetInputGroupState(handle, INPUT_GROUP_HOTKEY, SIMCONNECT_STATE_ON);
    DisarmStartPosition();
}

void RegisterFlightData() {
    AddFlightSampleData(g_hSimConnect.load(), DEF_FLIGHT);
    RequestFlightSamples(0);
    RequestFlightSamples(30);
    ResetMonitorPhase();
}

void RegisterPositionData() {
    AddFloatData(g_hSimConnect.load(), DEF_POSITION, kPositionSampleData);
}

void RegisterLocalizerData() {
    AddLocalizerSampleData(g_hSimConnect.load(), DEF_LOCALIZER);
}

void RequestPositionSample() {
    CallOnConnection([](HANDLE handle) {
        return SimConnect_RequestDataOnSimObject(handle, REQ_POSITION, DEF_POSITION,
                                                 SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_ONCE,
                                                 SIMCONNECT_DATA_REQUEST_FLAG_DEFAULT, 0, 0, 0);
    });
}

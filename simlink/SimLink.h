// The simulator link: the link thread, the dispatch of everything the simulator delivers, and
// the registration of the definitions, requests and the hot key that the rest relies on.
#pragma once

#include "platform/simconnect/SimConnect.h"
#include "platform/simport/SimPort.h"
#include "simlink/LinkState.h"
#include "simlink/SimIds.h"

// The link thread's routine: connect (retrying), register, dispatch until g_bQuit, close.
// The argument is ignored; the result is the thread's exit code, always 0.
DWORD LinkThreadProc(void* pParam);

// Handed to SimConnect_CallDispatch; runs on the link thread for each received message.
void SimDispatchProc(SIMCONNECT_RECV* pData, DWORD cbData, void* pContext);

// Routes one data message by its request; cbData is the size of the received message.
void OnSimObjectData(const SIMCONNECT_RECV_SIMOBJECT_DATA* pData, DWORD cbData);

// The registration steps, run on the link thread right after the open.
void RegisterPlacement();
void RegisterFlightData();
void RegisterPositionData();
void RegisterLocalizerData();

// The variables of the FlightSample and LocalizerSample records, added in record order to
// `definition` on `connection`, as the registration adds them.
void AddFlightSampleData(HANDLE connection, SIMCONNECT_DATA_DEFINITION_ID definition);
void AddLocalizerSampleData(HANDLE connection, SIMCONNECT_DATA_DEFINITION_ID definition);

// Starts the one link thread of the run, with the link installed as the logic's simulator
// port; StopLinkThread raises g_bQuit and waits for it.
void StartLinkThread();
void StopLinkThread();

// The hidden test command: asks once for the aircraft's position, which the dispatch drops.
// Safe from the window thread; does nothing while the connection is not open.
void RequestPositionSample();

namespace simlink {

// The simulator port over this link: the link thread's calls use the handle directly, the
// window thread's go through the connection guard.
platform::simport::SimPort& LinkSimPort();

} // namespace simlink

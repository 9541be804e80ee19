#include "landing/LandingMonitor.h"
#include "simlink/state/LinkState.h"

#include <atomic>

namespace {

std::atomic<RequestDataCall> g_requestDataCall{&SimConnect_RequestDataOnSimObject};

// The link thread owns the connection and makes these calls itself, so no guard is needed.
void RequestData(SIMCONNECT_DATA_REQUEST_ID request, SIMCONNECT_DATA_DEFINITION_ID definition,
                 SIMCONNECT_PERIOD period, DWORD origin) {
    g_requestDataCall.load(std::memory_order_relaxed)(
        g_hSimConnect.load(), request, definition, SIMCONNECT_OBJECT_ID_USER, period,
        SIMCONNECT_DATA_REQUEST_FLAG_DEFAULT, origin, 0, 0);
}

} // namespace

void SetRequestDataCall(RequestDataCall call) {
    g_requestDataCall.store(call ? call : &SimConnect_RequestDataOnSimObject);
}

// Takes the place of the running request 1: samples go on every visual frame after origin.
void RenewFlightSamples(DWORD origin) {
    RequestData(REQ_FLIGHT, DEF_FLIGHT, SIMCONNECT_PERIOD_VISUAL_FRAME, origin);
}

void RequestLocalizerSample() {
    RequestData(REQ_LOCALIZER, DEF_LOCALIZER, SIMCONNECT_PERIOD_ONCE, 0);
}

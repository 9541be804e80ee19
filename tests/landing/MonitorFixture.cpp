#include "tests/landing/MonitorFixture.h"

namespace {

std::vector<RecordedRequest> g_requests;
std::int32_t g_clockMs = 0;

HRESULT RecordRequest(HANDLE, SIMCONNECT_DATA_REQUEST_ID request,
                      SIMCONNECT_DATA_DEFINITION_ID definition, SIMCONNECT_OBJECT_ID object,
                      SIMCONNECT_PERIOD period, SIMCONNECT_DATA_REQUEST_FLAG flags, DWORD origin,
                      DWORD interval, DWORD limit) {
    g_requests.push_back({request, definition, object, period, flags, origin, interval, limit});
    return S_OK;
}

std::int32_t TestClock() {
    return g_clockMs;
}

} // namespace

RecordedRequest FlightRequest(DWORD origin) {
    return {REQ_FLIGHT,
            DEF_FLIGHT,
            SIMCONNECT_OBJECT_ID_USER,
            SIMCONNECT_PERIOD_VISUAL_FRAME,
            0,
            origin,
            0,
            0};
}

RecordedRequest LocalizerRequest() {
    return {REQ_LOCALIZER,
            DEF_LOCALIZER,
            SIMCONNECT_OBJECT_ID_USER,
            SIMCONNECT_PERIOD_ONCE,
            0,
            0,
            0,
            0};
}

void MonitorFixture::SetUp() {
    ResetLinkStateForTest();
    ResetLandingMonitorForTest();
    g_landingResult = LandingResult{};
    g_requests.clear();
    g_clockMs = 0;
    SetRequestDataCall(&RecordRequest);
    SetLocalClock(&TestClock);
    SetLinkNotifier(&recorder);
}

void MonitorFixture::TearDown() {
    SetLinkNotifier(nullptr);
    SetLocalClock(nullptr);
    SetRequestDataCall(nullptr);
}

void MonitorFixture::Feed(const FlightSample& sample, std::int32_t timeMs) {
    g_clockMs = timeMs;
    OnFlightSample(sample);
}

std::vector<RecordedRequest>& MonitorFixture::Requests() {
    return g_requests;
}

std::int32_t& MonitorFixture::ClockMs() {
    return g_clockMs;
}

FlightSample Air(double heightFeet, double airspeed, double verticalSpeed, double groundVelocity) {
    return {groundVelocity, heightFeet, -3.0, 0.0, 90.0, 0.0, airspeed, verticalSpeed, 90.0};
}

FlightSample Ground(double airspeed, double groundVelocity) {
    return {groundVelocity, 0.0, -1.0, 0.0, 90.0, 1.0, airspeed, 0.0, 90.0};
}

#include "tests/landing/MonitorFixture.h"

namespace {

std::int32_t g_clockMs = 0;

std::int32_t TestClock() {
    return g_clockMs;
}

} // namespace

RecordedRequest FlightRequest(std::uint32_t origin) {
    return RecordedRequest::Samples(origin);
}

RecordedRequest LocalizerRequest() {
    return RecordedRequest::Localizer();
}

void MonitorFixture::SetUp() {
    ResetLandingMonitorForTest();
    g_landingResult = LandingResult{};
    g_clockMs = 0;
    platform::simport::InstallSimPort(&simulator);
    SetLocalClock(&TestClock);
    landing::SetReportNotifier(&recorder);
}

void MonitorFixture::TearDown() {
    landing::SetReportNotifier(nullptr);
    SetLocalClock(nullptr);
    platform::simport::InstallSimPort(nullptr);
}

void MonitorFixture::Feed(const FlightSample& sample, std::int32_t timeMs) {
    g_clockMs = timeMs;
    OnFlightSample(sample);
}

std::vector<RecordedRequest> MonitorFixture::Requests() const {
    return simulator.Calls();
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

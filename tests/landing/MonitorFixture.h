// A landing monitor with its requests recorded, its clock under the test's control and its
// report notices collected, starting from program-start state in Idle.
#pragma once

#include "landing/Landing.h"

#include <gtest/gtest.h>
#include <vector>

struct RecordedRequest {
    SIMCONNECT_DATA_REQUEST_ID request;
    SIMCONNECT_DATA_DEFINITION_ID definition;
    SIMCONNECT_OBJECT_ID object;
    SIMCONNECT_PERIOD period;
    SIMCONNECT_DATA_REQUEST_FLAG flags;
    DWORD origin;
    DWORD interval;
    DWORD limit;
    bool operator==(const RecordedRequest&) const = default;
};

// Short forms of the monitor's three requests.
RecordedRequest FlightRequest(DWORD origin);
RecordedRequest LocalizerRequest();

class ReportRecorder : public LinkNotifier {
public:
    void PostStatusNotice() override {}
    void PostReportNotice(const LandingResult& result) override { reports.push_back(result); }
    std::vector<LandingResult> reports;
};

class MonitorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Feeds one flight sample with the local clock reading timeMs.
    void Feed(const FlightSample& sample, std::int32_t timeMs = 0);

    static std::vector<RecordedRequest>& Requests();
    static std::int32_t& ClockMs();

    ReportRecorder recorder;
};

// Airborne and on-ground samples; the values not given are those of a steady approach.
FlightSample Air(double heightFeet, double airspeed = 130.0, double verticalSpeed = -600.0,
                 double groundVelocity = 128.0);
FlightSample Ground(double airspeed, double groundVelocity = 120.0);

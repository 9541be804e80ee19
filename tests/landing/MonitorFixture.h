// A landing monitor with its requests recorded, its clock under the test's control and its
// report notices collected, starting from program-start state in Idle.
#pragma once

#include "landing/Landing.h"
#include "platform/simport/RecordingSimPort.h"

#include <gtest/gtest.h>
#include <vector>

// What the monitor asks of the simulator, as the recording port saw it.
using RecordedRequest = platform::simport::SimPortCall;

// Short forms of the monitor's two requests.
RecordedRequest FlightRequest(std::uint32_t origin);
RecordedRequest LocalizerRequest();

class ReportRecorder : public landing::ReportNotifier {
public:
    void PostReportNotice(const LandingResult& result) override { reports.push_back(result); }
    std::vector<LandingResult> reports;
};

class MonitorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Feeds one flight sample with the local clock reading timeMs.
    void Feed(const FlightSample& sample, std::int32_t timeMs = 0);

    std::vector<RecordedRequest> Requests() const;
    static std::int32_t& ClockMs();

    ReportRecorder recorder;
    platform::simport::RecordingSimPort simulator;
};

// Airborne and on-ground samples; the values not given are those of a steady approach.
FlightSample Air(double heightFeet, double airspeed = 130.0, double verticalSpeed = -600.0,
                 double groundVelocity = 128.0);
FlightSample Ground(double airspeed, double groundVelocity = 120.0);

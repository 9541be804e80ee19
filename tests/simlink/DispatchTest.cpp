// The dispatch on constructed messages, with no simulator: what reaches the landing monitor,
// what is dropped, and the quit notice.
#include "landing/Landing.h"
#include "platform/simport/RecordingSimPort.h"
#include "simlink/SimLink.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr DWORD kDataOffset = 40;

// A received message in 8-byte aligned storage, as the library hands it over.
class Message {
public:
    Message(DWORD id, DWORD size) : storage_((size + 7) / 8 + 1) {
        header()->dwSize = size;
        header()->dwVersion = 3;
        header()->dwID = id;
    }
    SIMCONNECT_RECV* header() { return reinterpret_cast<SIMCONNECT_RECV*>(storage_.data()); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(storage_.data()); }
    void Put(DWORD offset, const void* value, std::size_t length) {
        std::memcpy(bytes() + offset, value, length);
    }

private:
    std::vector<double> storage_;
};

template <class Record> Message DataMessage(DWORD requestId, const Record& record) {
    Message message(SIMCONNECT_RECV_ID_SIMOBJECT_DATA, kDataOffset + sizeof(Record));
    auto* data = reinterpret_cast<SIMCONNECT_RECV_SIMOBJECT_DATA*>(message.header());
    data->dwRequestID = requestId;
    data->dwObjectID = SIMCONNECT_OBJECT_ID_USER;
    data->dwDefineID = requestId == REQ_LOCALIZER ? DEF_LOCALIZER : DEF_FLIGHT;
    data->dwentrynumber = 1;
    data->dwoutof = 1;
    data->dwDefineCount = sizeof(Record) / sizeof(double);
    message.Put(kDataOffset, &record, sizeof(Record));
    return message;
}

// High above the 500-ft gate: handed to the monitor in Idle, it moves it to Airborne.
FlightSample ClimbingSample() {
    FlightSample sample{};
    sample.groundVelocity = 142.0;
    sample.altAboveGround = 812.0;
    sample.headingMagnetic = 334.0;
    sample.airspeedIndicated = 151.0;
    sample.verticalSpeed = 700.0;
    sample.groundTrackMagnetic = 331.0;
    return sample;
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkStateForTest();
        ResetLandingMonitorForTest();
        platform::simport::InstallSimPort(&simulator);
    }
    void TearDown() override {
        platform::simport::InstallSimPort(nullptr);
        ResetLandingMonitorForTest();
    }
    void Dispatch(Message& message, DWORD cbData) {
        SimDispatchProc(message.header(), cbData, nullptr);
    }

    // What the monitor asked of the simulator.
    platform::simport::RecordingSimPort simulator;
};

struct RoutingCase {
    const char* name;
    DWORD requestId;
    bool reachesMonitor;
};

class FlightRoutingTest : public DispatchTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(FlightRoutingTest, OnlyRequestOneFeedsTheFlightSampleHandler) {
    const RoutingCase& c = GetParam();
    Message message = DataMessage(c.requestId, ClimbingSample());
    Dispatch(message, message.header()->dwSize);

    const LandingMonitor& monitor = g_landingMonitor;
    if (c.reachesMonitor) {
        EXPECT_EQ(monitor.monitorState, MonitorState::Airborne);
        EXPECT_EQ(monitor.currentSample.heightAgl, 812);
        EXPECT_EQ(monitor.currentSample.airspeed, 151);
        EXPECT_FALSE(simulator.Calls().empty());
    } else {
        EXPECT_EQ(monitor.monitorState, MonitorState::Idle);
        EXPECT_EQ(monitor.currentSample.heightAgl, 0);
        EXPECT_EQ(monitor.currentSample.airspeed, 0);
        EXPECT_TRUE(simulator.Calls().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, FlightRoutingTest,
                         ::testing::Values(RoutingCase{"PositionRequest", REQ_POSITION, false},
                                           RoutingCase{"FlightRequest", REQ_FLIGHT, true},
                                           RoutingCase{"IdAboveTwo", 3, false},
                                           RoutingCase{"LargeId", 0xFFFFFFFFu, false}),
                         [](const auto& info) { return info.param.name; });

struct LengthCase {
    const char* name;
    DWORD dwSize; // what the message says of itself
    DWORD cbData; // what the library hands over
    bool reachesMonitor;
};

class FlightLengthTest : public DispatchTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FlightLengthTest, ASampleIsHandedOnOnlyWhenTheMessageHoldsItWhole) {
    const LengthCase& c = GetParam();
    Message message = DataMessage(REQ_FLIGHT, ClimbingSample());
    message.header()->dwSize = c.dwSize;
    Dispatch(message, c.cbData);

    EXPECT_EQ(g_landingMonitor.monitorState,
              c.reachesMonitor ? MonitorState::Airborne : MonitorState::Idle);
}

constexpr DWORD kFlightLength = kDataOffset + sizeof(FlightSample);

INSTANTIATE_TEST_SUITE_P(
    Lengths, FlightLengthTest,
    ::testing::Values(LengthCase{"Exact", kFlightLength, kFlightLength, true},
                      LengthCase{"Longer", kFlightLength + 8, kFlightLength + 8, true},
                      LengthCase{"OneByteShort", kFlightLength - 1, kFlightLength - 1, false},
                      LengthCase{"OneValueShort", kFlightLength - 8, kFlightLength - 8, false},
                      LengthCase{"HeaderOnly", kDataOffset, kDataOffset, false},
                      LengthCase{"SizeFieldShort", kFlightLength - 1, kFlightLength, false},
                      LengthCase{"BufferShort", kFlightLength, kFlightLength - 1, false},
                      LengthCase{"BelowRequestId", 16, 16, false}),
    [](const auto& info) { return info.param.name; });

struct LocalizerCase {
    const char* name;
    DWORD requestId;
    DWORD length;
    bool reachesMonitor;
};

class LocalizerRoutingTest : public DispatchTest,
                             public ::testing::WithParamInterface<LocalizerCase> {};

TEST_P(LocalizerRoutingTest, OnlyAWholeSampleOfRequestTwoFeedsTheLocalizerHandler) {
    const LocalizerCase& c = GetParam();
    Message message = DataMessage(c.requestId, LocalizerSample{1.0, -37.0});
    message.header()->dwSize = c.length;
    Dispatch(message, c.length);

    EXPECT_EQ(g_landingMonitor.localizerValid, c.reachesMonitor);
    EXPECT_EQ(g_landingMonitor.centerlineDeviation, c.reachesMonitor ? -37 : 0);
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::Idle);
}

constexpr DWORD kLocalizerLength = kDataOffset + sizeof(LocalizerSample);

INSTANTIATE_TEST_SUITE_P(
    Requests, LocalizerRoutingTest,
    ::testing::Values(LocalizerCase{"Whole", REQ_LOCALIZER, kLocalizerLength, true},
                      LocalizerCase{"OneByteShort", REQ_LOCALIZER, kLocalizerLength - 1, false},
                      LocalizerCase{"OneValueOnly", REQ_LOCALIZER, kDataOffset + 8, false},
                      // Long enough for a localizer sample, far too short for a flight one.
                      LocalizerCase{"UnderTheFlightRequest", REQ_FLIGHT, kLocalizerLength, false},
                      LocalizerCase{"UnderThePositionRequest", REQ_POSITION, kLocalizerLength,
                                    false},
                      LocalizerCase{"UnderIdThree", 3, kLocalizerLength, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(DispatchTest, TheQuitNoticeRaisesTheStopFlag) {
    Message other(SIMCONNECT_RECV_ID_OPEN, sizeof(SIMCONNECT_RECV_OPEN));
    Dispatch(other, sizeof(SIMCONNECT_RECV_OPEN));
    EXPECT_FALSE(g_bQuit.load());

    Message quit(SIMCONNECT_RECV_ID_QUIT, sizeof(SIMCONNECT_RECV_QUIT));
    Dispatch(quit, sizeof(SIMCONNECT_RECV_QUIT));
    EXPECT_TRUE(g_bQuit.load());
}

} // namespace

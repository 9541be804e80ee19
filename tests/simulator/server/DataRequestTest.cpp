// Data requests: values in the units and types asked for, the schedule of each period with
// origin, interval and limit, a request issued again, and writes that move the aircraft.
// Schedules are checked by counting frames against a reference request served every frame,
// never by the clock.
#include "platform/simconnect/protocol/Protocol.h"
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"
#include "tests/support/SimProcess.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>

namespace vrektest {
namespace {

using nlohmann::json;

constexpr std::uint32_t kInt32 = 1;
constexpr std::uint32_t kFloat32 = 3;
constexpr std::uint32_t kFloat64 = 4;
constexpr std::uint32_t kOnce = 1;
constexpr std::uint32_t kVisualFrame = 2;
constexpr std::uint32_t kSimFrame = 3;
constexpr std::uint32_t kSecond = 4;
constexpr std::uint32_t kReference = 0; // request and definition served every frame

class DataRequests : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started());
        ASSERT_TRUE(OpenClient(client, packets));
        ASSERT_TRUE(client.Send(packets.AddToDataDefinition(kReference, "SIM ON GROUND", "Bool")));
        ASSERT_TRUE(client.Send(packets.AddToDataDefinition(1, "PLANE ALT ABOVE GROUND", "Feet")));
    }

    // Reads data messages until `request` has sent `count` times and the reference request
    // has sent `after` more (at most 400 frames in all); gives how many reference messages
    // came before each send of `request`.
    std::vector<int> SendFrames(std::uint32_t request, std::size_t count, int after = 20) {
        std::vector<int> frames;
        int reference = 0;
        int end = count == 0 ? after : -1;
        while ((end < 0 || reference < end) && reference < 400) {
            auto m = client.ReceiveId(kRecvSimObjectData);
            if (!m) {
                ADD_FAILURE() << "data stopped after " << reference << " frames";
                break;
            }
            std::uint32_t id = U32At(*m, 12);
            if (id == kReference) {
                ++reference;
            } else if (id == request) {
                frames.push_back(reference);
                if (frames.size() == count) {
                    end = reference + after;
                }
            }
        }
        return frames;
    }

    Bytes ReferenceRequest() {
        return packets.RequestDataOnSimObject(kReference, kReference, 0, kVisualFrame);
    }

    std::optional<Bytes> RequestOnce(std::uint32_t request, std::uint32_t define) {
        if (!client.Send(packets.RequestDataOnSimObject(request, define, 0, kOnce))) {
            return std::nullopt;
        }
        for (;;) {
            auto m = client.ReceiveId(kRecvSimObjectData);
            if (!m || U32At(*m, 12) == request) {
                return m;
            }
        }
    }

    SimProcess sim{{"--frozen"}};
    RawClient client{sim.port()};
    PacketBuilder packets;
};

struct ValueCase {
    const char* variable;
    const char* unit;
    std::uint32_t type;
    double expected;
};

double ReadValue(const Bytes& m, std::size_t& at, std::uint32_t type) {
    double v = 0.0;
    if (type == kInt32) {
        v = static_cast<std::int32_t>(U32At(m, at));
        at += 4;
    } else if (type == kFloat32) {
        v = std::bit_cast<float>(U32At(m, at));
        at += 4;
    } else {
        v = F64At(m, at);
        at += 8;
    }
    return v;
}

TEST_F(DataRequests, ValuesComeInTheUnitsAndTypesAskedFor) {
    const std::vector<ValueCase> cases{
        {"PLANE ALTITUDE", "Meters", kFloat64, 304.8},
        {"plane alt above ground", "feet", kFloat64, 450.0},
        {"GROUND VELOCITY", "Meters per second", kFloat64, 100.0 * 1852.0 / 3600.0},
        {"GROUND VELOCITY", "Knots", kFloat64, 100.0},
        {"VERTICAL SPEED", "Feet per second", kFloat64, -12.0},
        {"VERTICAL SPEED", "Feet/minute", kFloat64, -720.0},
        {"VERTICAL SPEED", "meters per second", kFloat64, -720.0 * 0.3048 / 60.0},
        {"PLANE PITCH DEGREES", "Radians", kFloat64, -3.0 * M_PI / 180.0},
        {"PLANE BANK DEGREES", "Degrees", kFloat64, 4.5},
        {"PLANE HEADING DEGREES MAGNETIC", "Degrees", kFloat64, 354.0},
        {"GPS GROUND MAGNETIC TRACK", "Degrees", kFloat64, 350.0},
        {"SIM ON GROUND", "Bool", kFloat64, 1.0},
        {"NAV HAS LOCALIZER:1", "Bool", kFloat64, 1.0},
        {"NAV CDI:1", "Number", kFloat64, -42.5},
        {"NAV CDI:2", "Number", kFloat64, 0.0},
        {"AIRSPEED INDICATED", "KNOTS", kFloat32, 145.5},
        {"AIRSPEED INDICATED", "knots", kInt32, 145.0},
    };
    ASSERT_TRUE(sim.SetState({{"PLANE ALTITUDE", 1000.0},
                              {"GROUND ALTITUDE", 550.0},
                              {"GROUND VELOCITY", 100.0},
                              {"VERTICAL SPEED", -720.0},
                              {"PLANE PITCH DEGREES", -3.0},
                              {"PLANE BANK DEGREES", 4.5},
                              {"MAGVAR", 8.0},
                              {"PLANE HEADING DEGREES TRUE", 2.0},
                              {"GPS GROUND TRUE TRACK", 358.0},
                              {"SIM ON GROUND", true},
                              {"NAV HAS LOCALIZER:1", 1},
                              {"NAV CDI:1", -42.5},
                              {"AIRSPEED INDICATED", 145.5}}));
    for (const ValueCase& c : cases) {
        ASSERT_TRUE(client.Send(packets.AddToDataDefinition(7, c.variable, c.unit, c.type)));
    }
    // The state command and the packets travel on different paths; wait for both.
    ASSERT_TRUE(sim.WaitForCount(IsEvent("call", {{"define", 7}}), cases.size(), 5s));
    auto m = RequestOnce(3, 7);
    ASSERT_TRUE(m);
    EXPECT_EQ(U32At(*m, 36), cases.size());
    std::size_t at = 40;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " in " + c.unit);
        EXPECT_NEAR(ReadValue(*m, at, c.type), c.expected, 1e-9);
    }
    EXPECT_EQ(at, m->size());
}

struct ScheduleCase {
    const char* what;
    std::uint32_t period, origin, interval, limit;
    std::vector<int> frames; // reference messages seen before each send, the frame included
};

TEST_F(DataRequests, EachPeriodKeepsItsOriginIntervalAndLimit) {
    const std::vector<ScheduleCase> cases{
        {"every visual frame", kVisualFrame, 0, 0, 3, {1, 2, 3}},
        {"every sim frame", kSimFrame, 0, 0, 3, {1, 2, 3}},
        {"origin and interval", kVisualFrame, 5, 2, 3, {6, 9, 12}},
        {"every second", kSecond, 0, 0, 2, {1, 61}},
        {"once", kOnce, 0, 0, 0, {1}},
    };
    std::uint32_t request = 10;
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.what);
        ++request;
        ASSERT_TRUE(client.SendAll(
            {ReferenceRequest(), packets.RequestDataOnSimObject(request, 1, 0, c.period, 0,
                                                                c.origin, c.interval, c.limit)}));
        EXPECT_EQ(SendFrames(request, c.frames.size()), c.frames);
    }
}

TEST_F(DataRequests, ARequestIssuedAgainReplacesTheRunningOne) {
    ASSERT_TRUE(
        client.SendAll({ReferenceRequest(), packets.RequestDataOnSimObject(5, 1, 0, kVisualFrame),
                        packets.RequestDataOnSimObject(5, 1, 0, kVisualFrame, 0, 30, 0, 2)}));
    EXPECT_EQ(SendFrames(5, 2), (std::vector<int>{31, 32}));
}

TEST_F(DataRequests, PeriodNeverStopsARequest) {
    ASSERT_TRUE(client.SendAll(
        {ReferenceRequest(), packets.RequestDataOnSimObject(5, 1, 0, kVisualFrame)}));
    ASSERT_EQ(SendFrames(5, 3, 0).size(), 3u);
    ASSERT_TRUE(client.SendAll({packets.RequestDataOnSimObject(5, 1, 0, 0),
                                packets.RequestDataOnSimObject(6, 1, 0, kOnce)}));
    // Sends of request 5 already on the way may come before the one of request 6.
    SendFrames(6, 1, 0);
    EXPECT_TRUE(SendFrames(5, 0, 20).empty());
}

TEST_F(DataRequests, TheChangedFlagSendsOnlyWhenAValueChanges) {
    ASSERT_TRUE(client.SendAll(
        {ReferenceRequest(), packets.RequestDataOnSimObject(5, 1, 0, kVisualFrame, 1)}));
    EXPECT_EQ(SendFrames(5, 1, 20).size(), 1u);
    ASSERT_TRUE(sim.SetState({{"PLANE ALT ABOVE GROUND", 321.0}}));
    std::optional<Bytes> m;
    do {
        m = client.ReceiveId(kRecvSimObjectData);
    } while (m && U32At(*m, 12) != 5);
    ASSERT_TRUE(m);
    EXPECT_EQ(U32At(*m, 24), 1u);
    EXPECT_EQ(F64At(*m, 40), 321.0);
}

TEST_F(DataRequests, TheTaggedFlagPutsEachDatumIdBeforeItsValue) {
    ASSERT_TRUE(sim.SetState({{"PLANE ALT ABOVE GROUND", 80.0}, {"VERTICAL SPEED", -300.0}}));
    ASSERT_TRUE(client.Send(
        packets.AddToDataDefinition(4, "PLANE ALT ABOVE GROUND", "Feet", kFloat64, 0.0f, 10)));
    ASSERT_TRUE(client.Send(
        packets.AddToDataDefinition(4, "VERTICAL SPEED", "Feet/minute", kFloat64, 0.0f, 11)));
    ASSERT_TRUE(sim.WaitForCount(IsEvent("call", {{"define", 4}}), 2, 5s));
    ASSERT_TRUE(client.Send(packets.RequestDataOnSimObject(8, 4, 0, kOnce, 2)));
    auto m = client.ReceiveId(kRecvSimObjectData);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), 40u + 2 * 12);
    EXPECT_EQ(U32At(*m, 24), 2u);
    EXPECT_EQ(U32At(*m, 40), 10u);
    EXPECT_EQ(F64At(*m, 44), 80.0);
    EXPECT_EQ(U32At(*m, 52), 11u);
    EXPECT_EQ(F64At(*m, 56), -300.0);
}

struct PlacementCase {
    const char* what;
    std::uint32_t count;
    std::uint32_t unitSize;
    std::uint32_t airspeed;
    double expectedAirspeed;
};

TEST_F(DataRequests, APlacementMovesTheAircraft) {
    const std::vector<PlacementCase> cases{
        {"count 0, as the trainer writes it", 0, 56, 160, 160.0},
        {"count 1", 1, 56, 180, 180.0},
        {"cruise speed", 1, 56, 0xFFFFFFFFu, 250.0},
        {"speed kept", 1, 56, 0xFFFFFFFEu, 250.0},
    };
    ASSERT_TRUE(sim.SetState({{"GROUND ALTITUDE", 23.0}, {"SIM ON GROUND", 1}}));
    ASSERT_TRUE(client.Send(packets.AddToDataDefinition(9, "Initial Position", std::nullopt, 12)));
    const std::vector<std::pair<const char*, const char*>> position{
        {"PLANE LATITUDE", "Degrees"},
        {"PLANE LONGITUDE", "Degrees"},
        {"PLANE ALTITUDE", "Feet"},
        {"PLANE ALT ABOVE GROUND", "Feet"},
        {"PLANE PITCH DEGREES", "Degrees"},
        {"PLANE BANK DEGREES", "Degrees"},
        {"PLANE HEADING DEGREES TRUE", "Degrees"},
        {"SIM ON GROUND", "Bool"},
        {"AIRSPEED INDICATED", "Knots"},
        {"GROUND VELOCITY", "Knots"},
    };
    for (const auto& [variable, unit] : position) {
        ASSERT_TRUE(client.Send(packets.AddToDataDefinition(6, variable, unit)));
    }
    double latitude = 37.0;
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        latitude += 0.125;
        PlacementRecord p{latitude, 126.4392, 1293.0, -2.5, 1.5, 334.0, 0, c.airspeed};
        ASSERT_TRUE(client.Send(
            packets.SetDataOnSimObject(9, 0, 0, c.count, c.unitSize, PlacementBytes(p))));
        auto m = RequestOnce(2, 6);
        ASSERT_TRUE(m);
        const std::vector<double> expected{
            latitude,           126.4392,          1293.0, 1270.0, -2.5, 1.5, 334.0, 0.0,
            c.expectedAirspeed, c.expectedAirspeed};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(F64At(*m, 40 + 8 * i), expected[i]) << position[i].first;
        }
    }
}

TEST_F(DataRequests, AWriteOfPlainValuesSetsThemInTheirUnits) {
    ASSERT_TRUE(client.Send(packets.AddToDataDefinition(3, "PLANE ALTITUDE", "Meters")));
    ASSERT_TRUE(client.Send(packets.AddToDataDefinition(4, "PLANE ALTITUDE", "Feet")));
    wire::PacketWriter value(0, 0);
    value.F64(100.0);
    Bytes bytes = value.Finish();
    ASSERT_TRUE(client.Send(
        packets.SetDataOnSimObject(3, 0, 0, 1, 8, Bytes(bytes.begin() + 12, bytes.end()))));
    auto m = RequestOnce(2, 4);
    ASSERT_TRUE(m);
    EXPECT_NEAR(F64At(*m, 40), 100.0 / 0.3048, 1e-9);
}

} // namespace
} // namespace vrektest

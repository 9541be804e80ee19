// What one client may make the simulator hold or serve, in one session in this process: texts
// bounded in length, number and time on screen; writes that would serve a value out of range
// refused whole; datums and requests bounded.
#include "platform/simconnect/protocol/PacketFramer.h"
#include "simulator/server/ClientSession.h"
#include "tests/simulator/server/LoggedEvents.h"
#include "tests/simulator/server/TestPackets.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vrektest {
namespace {

constexpr std::uint32_t kDataError = 20;
constexpr std::uint32_t kTooManyRequests = 12;
constexpr std::uint32_t kDefinitionError = 28;

class Bounds : public ::testing::Test {
protected:
    void SetUp() override {
        PacketBuilder open(3);
        Feed(open.Open("Vrek1"));
        ASSERT_TRUE(session_.opened());
        session_.output().clear();
    }

    void Feed(const Bytes& packet) {
        framer_.Append(packet);
        std::span<const std::uint8_t> whole;
        while (framer_.Next(whole) == wire::PacketFramer::Status::Packet) {
            session_.HandlePacket(whole);
        }
    }
    // The exception codes queued since the last call.
    std::vector<std::uint32_t> TakeExceptions() {
        std::vector<std::uint32_t> codes;
        Bytes out = std::exchange(session_.output(), {});
        for (std::size_t at = 0; at + 12 <= out.size(); at += U32At(out, at)) {
            if (U32At(out, at + 8) == kRecvException) {
                codes.push_back(U32At(out, at + 12));
            }
        }
        return codes;
    }
    const std::vector<nlohmann::json>& Events() { return events_.All(); }

    LoggedEvents events_;
    simulator::server::SimWorld world_;
    simulator::server::ClientSession session_{1, world_, events_.Log()};
    wire::PacketFramer framer_{wire::kClientPacketBounds};
    PacketBuilder packets_{3};
};

struct TextCase {
    const char* name;
    float seconds;
    std::size_t bytes;
    double shownSeconds; // 0: the source's default
    std::size_t keptBytes;
};

const TextCase kTextCases[] = {
    {"ten seconds", 10.0f, 20, 10.0, 20},
    {"a million seconds", 1e6f, 20, 3600.0, 20},
    {"beyond any integer", 1e30f, 20, 3600.0, 20},
    {"infinite", std::numeric_limits<float>::infinity(), 20, 0.0, 20},
    {"no number", std::numeric_limits<float>::quiet_NaN(), 20, 0.0, 20},
    {"negative", -5.0f, 20, 0.0, 20},
    {"sixty kilobytes", 10.0f, 60000, 10.0, 4096},
};

TEST_F(Bounds, ATextIsHeldForAnHourAtMostAndFourKilobytesAtMost) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        world_.texts.clear();
        Feed(packets_.Text(1, c.seconds, 7, std::string(c.bytes, 'x')));
        ASSERT_EQ(world_.texts.size(), 1u);
        EXPECT_EQ(world_.texts[0].seconds, c.shownSeconds);
        EXPECT_EQ(world_.texts[0].text.size(), c.keptBytes);
    }
    const nlohmann::json last = Events().back();
    EXPECT_EQ(last["text"].get<std::string>().size(), 1024u); // logged shortened
    EXPECT_EQ(last["text_bytes"], 60000);
}

TEST_F(Bounds, OnlyTheNewestSixteenTextsWaitForTheNextFrame) {
    for (int i = 0; i < 100; ++i) {
        Feed(packets_.Text(1, 10.0f, 7, "text " + std::to_string(i)));
    }
    ASSERT_EQ(world_.texts.size(), 16u);
    EXPECT_EQ(world_.texts.front().text, "text 84");
    EXPECT_EQ(world_.texts.back().text, "text 99");
}

struct PlacementCase {
    const char* name;
    PlacementRecord record;
    const char* field; // null: taken
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const PlacementCase kPlacements[] = {
    {"a good one", {37.46, 126.44, 1293.0, -2.5, 1.5, 334.0, 0, 140}, nullptr},
    {"latitude no number", {kNaN, 126.44, 1293.0, 0, 0, 334.0, 0, 140}, "PLANE LATITUDE"},
    {"latitude beyond the pole", {91.0, 126.44, 1293.0, 0, 0, 334.0, 0, 140}, "PLANE LATITUDE"},
    {"longitude infinite", {37.0, kInf, 1293.0, 0, 0, 334.0, 0, 140}, "PLANE LONGITUDE"},
    {"altitude no number", {37.0, 126.0, kNaN, 0, 0, 334.0, 0, 140}, "PLANE ALTITUDE"},
    {"altitude in space", {37.0, 126.0, 1e12, 0, 0, 334.0, 0, 140}, "PLANE ALTITUDE"},
    {"pitch infinite", {37.0, 126.0, 1293.0, -kInf, 0, 334.0, 0, 140}, "PLANE PITCH DEGREES"},
    {"bank no number", {37.0, 126.0, 1293.0, 0, kNaN, 334.0, 0, 140}, "PLANE BANK DEGREES"},
    {"heading huge", {37.0, 126.0, 1293.0, 0, 0, 1e300, 0, 140}, "PLANE HEADING DEGREES TRUE"},
    {"airspeed of a rocket", {37.0, 126.0, 1293.0, 0, 0, 334.0, 0, 4000000}, "GROUND VELOCITY"},
};

TEST_F(Bounds, APlacementOutOfRangeIsRefusedWithDataErrorAndChangesNothing) {
    Feed(packets_.AddToDataDefinition(9, "Initial Position", std::nullopt, 12));
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = world_.placements;
        const double latitude = world_.aircraft.latitude;
        Feed(packets_.SetDataOnSimObject(9, 0, 0, 1, 56, PlacementBytes(c.record)));
        std::vector<std::uint32_t> exceptions = TakeExceptions();
        if (c.field == nullptr) {
            EXPECT_TRUE(exceptions.empty());
            EXPECT_EQ(world_.placements, before + 1);
            continue;
        }
        EXPECT_EQ(exceptions, std::vector<std::uint32_t>{kDataError});
        EXPECT_EQ(world_.placements, before);
        EXPECT_EQ(world_.aircraft.latitude, latitude);
        const nlohmann::json refused = Events().end()[-2]; // before the exception's own event
        EXPECT_EQ(refused["event"], "refused");
        EXPECT_EQ(refused["what"], "placement");
        EXPECT_EQ(refused["field"], c.field);
    }
}

TEST_F(Bounds, AWriteOfAVariableThatIsNoNumberIsRefused) {
    Feed(packets_.AddToDataDefinition(3, "PLANE ALTITUDE", "feet"));
    world_.aircraft.altitude = 1000.0;
    Bytes nan(8);
    double v = kNaN;
    std::memcpy(nan.data(), &v, 8);
    Feed(packets_.SetDataOnSimObject(3, 0, 0, 1, 8, nan));
    EXPECT_EQ(TakeExceptions(), std::vector<std::uint32_t>{kDataError});
    EXPECT_EQ(world_.aircraft.altitude, 1000.0);
}

TEST_F(Bounds, DatumsAndRequestsAreBoundedPerClient) {
    for (int i = 0; i < 10000; ++i) {
        Feed(packets_.AddToDataDefinition(100 + i / 1000, "PLANE ALTITUDE", "feet"));
    }
    EXPECT_TRUE(TakeExceptions().empty());
    Feed(packets_.AddToDataDefinition(1, "PLANE ALTITUDE", "feet"));
    EXPECT_EQ(TakeExceptions(), std::vector<std::uint32_t>{kDefinitionError});

    // Each request serves 1,000 datums of definition 100: two fit in a frame, a third does not.
    Feed(packets_.RequestDataOnSimObject(1, 100, 0, 3));
    Feed(packets_.RequestDataOnSimObject(2, 101, 0, 3));
    EXPECT_TRUE(TakeExceptions().empty());
    Feed(packets_.RequestDataOnSimObject(3, 102, 0, 3));
    EXPECT_EQ(TakeExceptions(), std::vector<std::uint32_t>{kTooManyRequests});
    Feed(packets_.RequestDataOnSimObject(2, 102, 0, 3)); // replaces request 2: still fits
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST(RequestCount, AThousandRequestsAreTakenAndOneMoreIsRefused) {
    std::FILE* devNull = std::fopen("/dev/null", "w");
    simulator::EventLog log(devNull);
    simulator::server::SimWorld world;
    simulator::server::ClientSession session(1, world, log);
    PacketBuilder packets(3);
    auto feed = [&session](const Bytes& b) { session.HandlePacket(b); };
    feed(packets.Open("Vrek1"));
    feed(packets.AddToDataDefinition(1, "PLANE ALTITUDE", "feet"));
    session.output().clear();
    for (std::uint32_t r = 0; r < 1000; ++r) {
        feed(packets.RequestDataOnSimObject(r, 1, 0, 3));
    }
    EXPECT_TRUE(session.output().empty());
    feed(packets.RequestDataOnSimObject(1000, 1, 0, 3));
    ASSERT_EQ(session.output().size(), 24u);
    EXPECT_EQ(U32At(session.output(), 12), kTooManyRequests);
    std::fclose(devNull);
}

} // namespace
} // namespace vrektest

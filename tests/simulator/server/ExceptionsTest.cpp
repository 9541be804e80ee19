// Faults a client can make: names and units the simulator does not know, packet types it
// does not serve, and sizes that do not fit. A fault of size ends the connection.
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"
#include "tests/support/SimProcess.h"

#include <functional>
#include <gtest/gtest.h>

namespace vrektest {
namespace {

constexpr std::uint32_t kSizeMismatch = 2;
constexpr std::uint32_t kUnrecognizedId = 3;
constexpr std::uint32_t kNameUnrecognized = 7;
constexpr std::uint32_t kInvalidDataType = 18;
constexpr std::uint32_t kUnknownIndex = 0xFFFFFFFFu;

class Exceptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started());
        ASSERT_TRUE(OpenClient(client, packets));
    }

    void ExpectException(std::uint32_t exception, std::uint32_t sendId, std::uint32_t index) {
        auto m = client.ReceiveId(kRecvException);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->size(), 24u);
        EXPECT_EQ(U32At(*m, 4), 3u);
        EXPECT_EQ(U32At(*m, 12), exception);
        EXPECT_EQ(U32At(*m, 16), sendId);
        EXPECT_EQ(U32At(*m, 20), index);
        EXPECT_TRUE(sim.WaitFor(
            IsEvent(
                "exception",
                {{"client", 1}, {"exception", exception}, {"send_id", sendId}, {"index", index}}),
            5s));
    }

    // The connection still serves: a text is answered.
    void ExpectStillServed() {
        ASSERT_TRUE(client.Send(packets.Text(1, 1.0f, 77, "still here")));
        auto m = client.ReceiveId(kRecvEvent);
        ASSERT_TRUE(m);
        EXPECT_EQ(U32At(*m, 16), 77u);
    }

    SimProcess sim{{"--frozen"}};
    RawClient client{sim.port()};
    PacketBuilder packets;
};

struct DatumFault {
    const char* what;
    const char* datum;
    std::optional<std::string> units;
    std::uint32_t type;
    std::uint32_t exception;
    std::uint32_t index;
};

TEST_F(Exceptions, ADatumThatCannotBeServedNamesTheArgumentAtFault) {
    const std::vector<DatumFault> cases{
        {"unknown variable", "PLANE WARP FACTOR", "Number", 4, kNameUnrecognized, 2},
        {"index out of range", "NAV CDI:9", "Number", 4, kNameUnrecognized, 2},
        {"index on a plain variable", "PLANE ALTITUDE:1", "Feet", 4, kNameUnrecognized, 2},
        {"unknown unit", "PLANE ALTITUDE", "Furlongs", 4, kNameUnrecognized, 3},
        {"unit of another kind", "PLANE ALTITUDE", "Knots", 4, kNameUnrecognized, 3},
        {"no unit for a value", "PLANE ALTITUDE", std::nullopt, 4, kNameUnrecognized, 3},
        {"a string type", "PLANE ALTITUDE", "Feet", 9, kInvalidDataType, 4},
        {"placement of a plain type", "Initial Position", std::nullopt, 4, kInvalidDataType, 4},
    };
    for (const DatumFault& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(client.Send(packets.AddToDataDefinition(1, c.datum, c.units, c.type)));
        ExpectException(c.exception, packets.lastSendId(), c.index);
    }
    // Nothing of the faulty datums went into the definition.
    ASSERT_TRUE(client.Send(packets.AddToDataDefinition(1, "SIM ON GROUND", "Bool")));
    ASSERT_TRUE(client.Send(packets.RequestDataOnSimObject(1, 1, 0, 1)));
    auto m = client.ReceiveId(kRecvSimObjectData);
    ASSERT_TRUE(m);
    EXPECT_EQ(U32At(*m, 36), 1u);
    EXPECT_EQ(m->size(), 48u);
}

TEST_F(Exceptions, AnUnknownPacketTypeIsReportedAndTheConnectionGoesOn) {
    ASSERT_TRUE(client.Send(packets.Raw(0x99, Bytes(8, 0))));
    ExpectException(kUnrecognizedId, packets.lastSendId(), kUnknownIndex);
    ExpectStillServed();
}

TEST_F(Exceptions, ARequestForAnUnknownDefinitionIsReported) {
    ASSERT_TRUE(client.Send(packets.RequestDataOnSimObject(1, 55, 0, 2)));
    ExpectException(kUnrecognizedId, packets.lastSendId(), 2);
    ExpectStillServed();
}

struct SizeFault {
    const char* what;
    std::function<Bytes(PacketBuilder&)> packet;
    std::uint32_t sendId; // 0: the header is too short to carry one
};

void PrintTo(const SizeFault& f, std::ostream* os) {
    *os << f.what;
}

Bytes WithSize(Bytes b, std::uint32_t size) {
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    return b;
}

Bytes Shortened(Bytes b, std::size_t by) {
    b.resize(b.size() - by);
    return WithSize(b, static_cast<std::uint32_t>(b.size()));
}

class SizeFaults : public Exceptions, public ::testing::WithParamInterface<SizeFault> {};

TEST_P(SizeFaults, AreReportedOnceAndEndTheConnection) {
    Bytes bad = GetParam().packet(packets);
    std::uint32_t sendId = GetParam().sendId == 0 ? 0 : packets.lastSendId();
    // A good packet right behind the bad one is not served any more.
    Bytes after = packets.Text(1, 1.0f, 5, "after");
    ASSERT_TRUE(client.SendAll({bad, after}));
    ExpectException(kSizeMismatch, sendId, kUnknownIndex);
    EXPECT_FALSE(client.Receive(200ms));
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(sim.WaitFor(IsEvent("close", {{"client", 1}}), 5s));
    EXPECT_FALSE(sim.WaitFor(IsEvent("call", {{"op", "Text"}}), 100ms));
}

INSTANTIATE_TEST_SUITE_P(
    Packets, SizeFaults,
    ::testing::Values(
        SizeFault{"size below a header",
                  [](PacketBuilder&) { return Bytes{8, 0, 0, 0, 3, 0, 0, 0}; }, 0},
        SizeFault{"size above 64 KiB",
                  [](PacketBuilder& p) { return WithSize(p.SetInputGroupState(0, 1), 70000); }, 1},
        SizeFault{"fixed packet cut short",
                  [](PacketBuilder& p) {
                      return Shortened(p.AddToDataDefinition(1, "SIM ON GROUND", "Bool"), 4);
                  },
                  1},
        SizeFault{"fixed packet too long",
                  [](PacketBuilder& p) {
                      Bytes b = p.SetInputGroupState(0, 1);
                      b.resize(b.size() + 4);
                      return WithSize(b, static_cast<std::uint32_t>(b.size()));
                  },
                  1},
        SizeFault{"text longer than its packet",
                  [](PacketBuilder& p) { return Shortened(p.Text(1, 1.0f, 2, "overrun"), 3); }, 1},
        SizeFault{"placement without its header fields",
                  [](PacketBuilder& p) { return p.Raw(0x10, Bytes(12, 0)); }, 1}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

} // namespace
} // namespace vrektest

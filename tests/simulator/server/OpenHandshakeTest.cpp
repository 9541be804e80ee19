// The open handshake at each protocol the simulator serves, byte for byte, and the framing of
// client packets that arrive split or coalesced.
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>
#include <thread>

namespace vrektest {
namespace {

void PutU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

Bytes ExpectedRecvOpen(std::uint32_t protocol) {
    Bytes b;
    PutU32(b, 308);
    PutU32(b, protocol);
    PutU32(b, 2);
    std::string name = "vrek-sim";
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), 256 - name.size(), 0);
    for (std::uint32_t v : {1u, 6u, 0u, 0u, 10u, 0u, 61242u, 0u, 0u, 0u}) {
        PutU32(b, v);
    }
    return b;
}

struct OpenCase {
    std::uint32_t protocol;
    const char* version; // as node-simconnect states it
};

class OpenHandshake : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenHandshake, AnswersInTheClientsProtocolAndReportsTheOpen) {
    SimProcess sim{{"--frozen"}};
    ASSERT_TRUE(sim.started());
    RawClient client(sim.port());
    PacketBuilder packets(GetParam().protocol);
    ASSERT_TRUE(client.Send(packets.Open("Vrek1")));

    auto reply = client.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, ExpectedRecvOpen(GetParam().protocol));

    auto open = sim.WaitFor(IsEvent("open"), 5s);
    ASSERT_TRUE(open);
    EXPECT_EQ((*open)["client"], 1);
    EXPECT_EQ((*open)["name"], "Vrek1");
    EXPECT_EQ((*open)["protocol"], GetParam().protocol);
    EXPECT_EQ((*open)["version"], GetParam().version);
    EXPECT_EQ((*open)["send_id"], 1);
}

INSTANTIATE_TEST_SUITE_P(Protocols, OpenHandshake,
                         ::testing::Values(OpenCase{2, "0.0.60905.0"}, OpenCase{3, "10.0.61355.0"},
                                           OpenCase{4, "10.0.61259.0"}));

class OpenFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.started()); }
    SimProcess sim{{"--frozen"}};
};

TEST_F(OpenFaults, AProtocolNotServedIsRefusedAndClosed) {
    RawClient client(sim.port());
    PacketBuilder packets(5);
    ASSERT_TRUE(client.Send(packets.Open("Later")));
    auto reply = client.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(U32At(*reply, 8), kRecvException);
    EXPECT_EQ(U32At(*reply, 12), 5u); // VERSION_MISMATCH
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_FALSE(sim.WaitFor(IsEvent("open"), 200ms));
}

TEST_F(OpenFaults, ACallBeforeTheOpenIsRefusedAndTheOpenStillWorks) {
    RawClient client(sim.port());
    PacketBuilder packets;
    ASSERT_TRUE(client.Send(packets.SetInputGroupState(0, 1)));
    auto reply = client.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(U32At(*reply, 8), kRecvException);
    EXPECT_EQ(U32At(*reply, 12), 4u); // UNOPENED
    EXPECT_EQ(U32At(*reply, 16), 1u);
    EXPECT_TRUE(OpenClient(client, packets));
}

TEST_F(OpenFaults, PacketsSplitAcrossWritesAndCoalescedInOneAreEachHandled) {
    RawClient client(sim.port());
    PacketBuilder packets;
    Bytes open = packets.Open("Split");
    ASSERT_TRUE(client.Send(Bytes(open.begin(), open.begin() + 7)));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(client.Send(Bytes(open.begin() + 7, open.end())));
    ASSERT_TRUE(client.ReceiveId(kRecvOpen));

    Bytes both = packets.Text(1, 1.0f, 21, "one");
    Bytes second = packets.Text(1, 1.0f, 22, "two");
    both.insert(both.end(), second.begin(), second.end() - 3);
    ASSERT_TRUE(client.Send(both));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(client.Send(Bytes(second.end() - 3, second.end())));
    auto first = client.ReceiveId(kRecvEvent);
    auto next = client.ReceiveId(kRecvEvent);
    ASSERT_TRUE(first && next);
    EXPECT_EQ(U32At(*first, 16), 21u);
    EXPECT_EQ(U32At(*next, 16), 22u);
}

} // namespace
} // namespace vrektest

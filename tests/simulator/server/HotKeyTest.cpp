// An input pressed in the simulator reaches exactly the clients that mapped it in an input
// group that is on, as an event with each client's own group and event ids.
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"
#include "tests/support/SimProcess.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace vrektest {
namespace {

struct Client {
    std::unique_ptr<RawClient> socket;
    PacketBuilder packets;
};

class HotKey : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.started()); }

    Client& Connect(std::vector<Bytes> (*registration)(PacketBuilder&)) {
        clients.push_back(Client{std::make_unique<RawClient>(sim.port()), PacketBuilder()});
        Client& c = clients.back();
        EXPECT_TRUE(OpenClient(*c.socket, c.packets));
        std::vector<Bytes> packets = registration(c.packets);
        EXPECT_TRUE(c.socket->SendAll(packets));
        EXPECT_TRUE(
            sim.WaitForCount(IsEvent("call", {{"client", clients.size()}}), packets.size(), 5s));
        return c;
    }

    SimProcess sim{{"--frozen"}};
    std::deque<Client> clients; // keeps references valid as clients are added
};

// The trainer's registration, with its own ids.
std::vector<Bytes> Registered(PacketBuilder& p) {
    return {p.MapClientEventToSimEvent(1, "My.CTRLSHIFTA"),
            p.MapInputEventToClientEvent(0, "ctrl+shift+A", 1), p.SetInputGroupState(0, 0),
            p.AddClientEventToNotificationGroup(0, 1), p.SetInputGroupState(0, 1)};
}

std::vector<Bytes> OtherIds(PacketBuilder& p) {
    return {p.MapInputEventToClientEvent(7, "Ctrl+Shift+A", 42, 5),
            p.AddClientEventToNotificationGroup(9, 42), p.SetInputGroupState(7, 1)};
}

std::vector<Bytes> GroupOff(PacketBuilder& p) {
    return {p.MapInputEventToClientEvent(0, "ctrl+shift+A", 1), p.SetInputGroupState(0, 1),
            p.AddClientEventToNotificationGroup(0, 1), p.SetInputGroupState(0, 0)};
}

std::vector<Bytes> GroupNeverOn(PacketBuilder& p) {
    return {p.MapInputEventToClientEvent(0, "ctrl+shift+A", 1),
            p.AddClientEventToNotificationGroup(0, 1)};
}

std::vector<Bytes> OtherInput(PacketBuilder& p) {
    return {p.MapInputEventToClientEvent(0, "ctrl+shift+L", 1),
            p.AddClientEventToNotificationGroup(0, 1), p.SetInputGroupState(0, 1)};
}

std::vector<Bytes> DownAndUp(PacketBuilder& p) {
    return {p.MapInputEventToClientEvent(2, "CTRL+SHIFT+A", 3, 11, 4, 12),
            p.SetInputGroupState(2, 1)};
}

void ExpectEvent(const std::optional<Bytes>& m, std::uint32_t group, std::uint32_t eventId,
                 std::uint32_t data) {
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), 24u);
    EXPECT_EQ(U32At(*m, 8), kRecvEvent);
    EXPECT_EQ(U32At(*m, 12), group);
    EXPECT_EQ(U32At(*m, 16), eventId);
    EXPECT_EQ(U32At(*m, 20), data);
}

TEST_F(HotKey, ReachesOnlyTheClientsThatMappedItInAGroupThatIsOn) {
    Client& trainer = Connect(Registered);
    Client& other = Connect(OtherIds);
    Client& off = Connect(GroupOff);
    Client& neverOn = Connect(GroupNeverOn);
    Client& otherInput = Connect(OtherInput);

    ASSERT_TRUE(sim.PressKey("Ctrl+Shift+a"));
    ExpectEvent(trainer.socket->Receive(), 0, 1, 0);
    ExpectEvent(other.socket->Receive(), 9, 42, 5);
    for (Client* c : {&off, &neverOn, &otherInput}) {
        EXPECT_FALSE(c->socket->Receive(300ms));
    }

    ASSERT_TRUE(sim.PressKey("ctrl+shift+A"));
    ExpectEvent(trainer.socket->Receive(), 0, 1, 0);
}

TEST_F(HotKey, AnUpEventFollowsTheDownEventAndAnEventInNoGroupHasTheUnknownGroup) {
    Client& c = Connect(DownAndUp);
    ASSERT_TRUE(sim.PressKey("ctrl+shift+A"));
    ExpectEvent(c.socket->Receive(), 0xFFFFFFFFu, 3, 11);
    ExpectEvent(c.socket->Receive(), 0xFFFFFFFFu, 4, 12);
}

} // namespace
} // namespace vrektest

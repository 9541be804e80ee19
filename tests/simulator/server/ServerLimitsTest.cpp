// The server's socket side in this process, on a clock the test moves: a connection that never
// opens is closed once the open bound has passed, and a client that stops reading is dropped
// once its queue passes the bound; each with a JSON event, while other clients stay.
#include "simulator/server/SimServer.h"
#include "tests/simulator/server/LoggedEvents.h"
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vrektest {
namespace {

using simulator::server::SimServer;

class ServerLimits : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server_.Listen(0, error)) << error;
        ASSERT_TRUE(ready_.ok());
        server_.WatchIn(ready_);
    }

    // One turn of the server's wait, as the simulator's loop takes it.
    void Pump() {
        std::span<const epoll_event> ready;
        ready_.Wait(std::chrono::milliseconds(5), ready);
        server_.HandleReady(ready);
    }
    bool OpenWhilePumping(RawClient& client, PacketBuilder& packets) {
        if (!client.Send(packets.Open("Vrek1"))) {
            return false;
        }
        for (int i = 0; i < 400; ++i) {
            Pump();
            if (client.ReceiveId(kRecvOpen, std::chrono::milliseconds(5))) {
                return true;
            }
        }
        return false;
    }
    std::vector<nlohmann::json> EventsNamed(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& e : events_.All()) {
            if (e.at("event") == name) {
                found.push_back(e);
            }
        }
        return found;
    }

    SimServer::Clock::time_point now_ = SimServer::Clock::now();
    LoggedEvents events_;
    simulator::server::SimWorld world_;
    // Before the server, which keeps a pointer to it.
    simulator::server::ReadySet ready_;
    SimServer server_{world_, events_.Log(), [this] { return now_; }};
};

TEST_F(ServerLimits, AConnectionThatNeverOpensIsClosedAfterTheOpenBound) {
    RawClient silent(server_.port());
    RawClient opened(server_.port());
    PacketBuilder packets(3);
    ASSERT_TRUE(OpenWhilePumping(opened, packets)); // the silent one was accepted before it

    now_ += simulator::server::kOpenTimeout - std::chrono::milliseconds(1);
    server_.ServeFrame();
    EXPECT_TRUE(EventsNamed("dropped").empty()) << "closed before its time";

    now_ += std::chrono::milliseconds(2);
    server_.ServeFrame();
    EXPECT_TRUE(silent.WaitClosed(1s));
    std::vector<nlohmann::json> dropped = EventsNamed("dropped");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]["client"], 1);
    EXPECT_EQ(dropped[0]["reason"], "it did not open in time");
    EXPECT_EQ(EventsNamed("close").size(), 1u); // the opened client stays
}

TEST_F(ServerLimits, AClientThatStopsReadingIsDroppedOnceItsQueuePassesTheBound) {
    RawClient reader(server_.port());
    RawClient stalled(server_.port());
    PacketBuilder readerPackets(3);
    PacketBuilder stalledPackets(3);
    ASSERT_TRUE(OpenWhilePumping(reader, readerPackets));
    ASSERT_TRUE(OpenWhilePumping(stalled, stalledPackets));
    // Two thousand datums served every frame: 16 kB a frame the stalled client never reads.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(stalled.Send(stalledPackets.AddToDataDefinition(1, "PLANE ALTITUDE", "feet")));
    }
    ASSERT_TRUE(stalled.Send(stalledPackets.RequestDataOnSimObject(1, 1, 0, 3)));
    ASSERT_TRUE(reader.Send(readerPackets.AddToDataDefinition(1, "PLANE ALTITUDE", "feet")));
    ASSERT_TRUE(reader.Send(readerPackets.RequestDataOnSimObject(1, 1, 0, 3)));
    for (int frame = 0; frame < 4000 && EventsNamed("dropped").empty(); ++frame) {
        Pump();
        server_.ServeFrame();
        while (reader.Receive(std::chrono::milliseconds(0))) {
        }
    }
    std::vector<nlohmann::json> dropped = EventsNamed("dropped");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]["client"], 2);
    EXPECT_EQ(dropped[0]["reason"], "it stopped reading");
    EXPECT_GT(dropped[0]["queued_bytes"].get<std::size_t>(), simulator::server::kMaxBacklog);
    EXPECT_LT(dropped[0]["queued_bytes"].get<std::size_t>(),
              simulator::server::kMaxBacklog + 64 * 1024);
    server_.ServeFrame();
    EXPECT_TRUE(reader.ReceiveId(kRecvSimObjectData, 1s)) << "the reading client was dropped too";
}

} // namespace
} // namespace vrektest

// The props client against a stand-in props server: terse mode first, queued writes, reads
// that give up, a killed and a late fgfs, and no host but this one.
#include "simulator/flightgear/PropsClient.h"

#include "simulator/flightgear/PropsAddress.h"
#include "tests/simulator/flightgear/FakeProps.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using simulator::flightgear::ParsePropsAddress;
using simulator::flightgear::PropsClient;

// Polls until the client says it connected, up to a few seconds.
bool PollUntilConnected(PropsClient& client) {
    auto deadline = PropsClient::Clock::now() + 15s;
    while (PropsClient::Clock::now() < deadline) {
        if (client.Poll(PropsClient::Clock::now()) == PropsClient::Change::Connected) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(PropsAddress, OnlyThisMachine) {
    std::string error;
    auto a = ParsePropsAddress("127.0.0.1:5401", error);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->port, 5401);
    EXPECT_TRUE(ParsePropsAddress("localhost:65535", error));
    for (const char* refused :
         {"192.168.1.20:5401", "0.0.0.0:5401", "fgfs.example.org:5401", "127.0.0.2:5401"}) {
        error.clear();
        EXPECT_FALSE(ParsePropsAddress(refused, error)) << refused;
        EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
    }
    for (const char* bad :
         {"127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:70000", "127.0.0.1:54x"}) {
        error.clear();
        EXPECT_FALSE(ParsePropsAddress(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(PropsClient, TerseModeFirstThenSetsInOrder) {
    fgtest::FakeProps fake;
    PropsClient client(fake.port());
    client.Set("/position/altitude-ft", 2560.5);
    client.Set("/environment/metar/data", "GLOB 010000Z 00000KT");
    ASSERT_TRUE(PollUntilConnected(client));
    ASSERT_TRUE(fake.WaitForLines(4, 5s));
    EXPECT_EQ(fake.Lines(), (std::vector<std::string>{"data", "get /sim/time/elapsed-sec",
                                                      "set /position/altitude-ft 2560.5",
                                                      "set /environment/metar/data GLOB "
                                                      "010000Z 00000KT"}));
}

TEST(PropsClient, GetAnswersAndGivesUpOnASilentServer) {
    fgtest::FakeProps fake;
    fake.SetAnswer("/sim/fdm-initialized", "true");
    PropsClient client(fake.port());
    EXPECT_FALSE(client.Get("/sim/fdm-initialized", 100ms)) << "not connected yet";
    ASSERT_TRUE(PollUntilConnected(client));
    EXPECT_EQ(client.Get("/sim/fdm-initialized", 2s), "true");

    fake.SetSilent(true);
    auto start = PropsClient::Clock::now();
    EXPECT_FALSE(client.Get("/sim/fdm-initialized", 300ms));
    auto waited = PropsClient::Clock::now() - start;
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 3s);
    // The late answer must not be taken for a later question's: the client starts afresh.
    EXPECT_EQ(client.Poll(PropsClient::Clock::now()), PropsClient::Change::Lost);
    fake.SetSilent(false);
    ASSERT_TRUE(PollUntilConnected(client));
    EXPECT_EQ(client.Get("/sim/fdm-initialized", 2s), "true");
}

TEST(PropsClient, LostWhenFlightGearGoesAndBackWhenItComes) {
    auto fake = std::make_unique<fgtest::FakeProps>();
    std::uint16_t port = fake->port();
    PropsClient client(port);
    ASSERT_TRUE(PollUntilConnected(client));
    fake.reset(); // fgfs killed: its end of the connection closes
    bool lost = false;
    for (int i = 0; i < 400 && !lost; ++i) {
        lost = client.Poll(PropsClient::Clock::now()) == PropsClient::Change::Lost;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(lost);
    EXPECT_FALSE(client.Connected());
    client.Set("/vrek/text-serial", "1"); // written while it is away

    fgtest::FakeProps again(port); // started again on the same port
    ASSERT_TRUE(PollUntilConnected(client));
    ASSERT_TRUE(again.WaitForLines(3, 5s));
    EXPECT_EQ(again.Lines(), (std::vector<std::string>{"data", "get /sim/time/elapsed-sec",
                                                       "set /vrek/text-serial 1"}));
}

// fgfs accepts connections while it starts and answers only once it is up; a connection taken
// then may never be read. Up only once it answers, and a fresh connection when it does not.
TEST(PropsClient, UpOnlyOnceFlightGearAnswers) {
    fgtest::FakeProps fake;
    fake.SetSilent(true);
    PropsClient client(fake.port());
    auto until = PropsClient::Clock::now() + 3s;
    while (PropsClient::Clock::now() < until) {
        EXPECT_NE(client.Poll(PropsClient::Clock::now()), PropsClient::Change::Connected);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(client.Connected()) << "accepted but never answered";
    fake.SetSilent(false);
    ASSERT_TRUE(PollUntilConnected(client));
    EXPECT_GE(fake.Connections(), 2) << "the silent connection was given up for a fresh one";
}

TEST(PropsClient, NothingListeningIsNoError) {
    std::uint16_t port = 0;
    {
        fgtest::FakeProps gone;
        port = gone.port();
    }
    PropsClient client(port);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(client.Poll(PropsClient::Clock::now()), PropsClient::Change::None);
    }
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Get("/sim/time/elapsed-sec", 50ms));
}

} // namespace

// The props client against a stand-in props server: terse mode first, queued writes, reads
// that give up, a killed and a late fgfs, and no host but this one.
#include "simulator/flightgear/PropsClient.h"

#include "simulator/flightgear/PropsAddress.h"
#include "tests/simulator/flightgear/FakeProps.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// A props server that takes connections into its queue and never reads them, as a slow fgfs
// does; the test accepts them itself, so it sees each one the moment the client opens it.
class QueueingServer {
public:
    QueueingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 64) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0) {
            port_ = ntohs(a.sin_port);
        }
    }
    ~QueueingServer() {
        for (int c : accepted_) {
            close(c);
        }
        close(fd_);
    }
    std::uint16_t port() const { return port_; }
    // Takes what came; says how many connections came in all.
    std::size_t Take() {
        for (int c; (c = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            accepted_.push_back(c);
        }
        return accepted_.size();
    }
    // Connections the client has not closed.
    int Open() const {
        int open = 0;
        for (int c : accepted_) {
            char buffer[4096];
            ssize_t n = 0;
            while ((n = recv(c, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
            }
            open += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 1 : 0;
        }
        return open;
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> accepted_;
};

// Without back-off every unanswered connection given up would wait in a slow fgfs's queue: one
// connection at a time, each next one later than the last, and never more than a bounded wait.
TEST(PropsClient, ASlowFlightGearSeesOneConnectionAtATimeSpacedOut) {
    QueueingServer server;
    ASSERT_NE(server.port(), 0);
    PropsClient client(server.port());
    auto start = PropsClient::Clock::now();
    std::vector<double> opened; // seconds of the client's clock
    for (auto t = 0ms; t <= 420s; t += 100ms) {
        EXPECT_EQ(client.Poll(start + t), PropsClient::Change::None);
        std::this_thread::sleep_for(200us);
        while (server.Take() > opened.size()) {
            opened.push_back(std::chrono::duration<double>(t).count());
        }
        ASSERT_LE(server.Open(), 1) << "at " << opened.back() << " s";
    }
    ASSERT_GE(opened.size(), 5U);
    EXPECT_LT(opened[1] - opened[0], 10.0);
    double longest = 0;
    for (std::size_t i = 2; i < opened.size(); ++i) {
        double gap = opened[i] - opened[i - 1];
        EXPECT_GE(gap, opened[i - 1] - opened[i - 2] - 0.5) << "connection " << i;
        longest = std::max(longest, gap);
    }
    EXPECT_GT(longest, 60.0);
    EXPECT_LT(longest, 91.0) << "the wait is bounded";
    EXPECT_LE(opened.size(), 8U);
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

// The socket fgfs's generic output comes to: lines out of datagrams, loopback only.
#include "simulator/flightgear/StreamSocket.h"

#include "tests/simulator/flightgear/FakeProps.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace {

using simulator::flightgear::StreamSocket;

std::vector<std::string> TakeLinesWithin(StreamSocket& s, std::size_t count) {
    std::vector<std::string> lines;
    for (int i = 0; i < 500 && lines.size() < count; ++i) {
        for (const std::string& l : s.TakeLines()) {
            lines.push_back(l);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return lines;
}

TEST(StreamSocket, LinesOutOfDatagrams) {
    StreamSocket s;
    std::string error;
    ASSERT_TRUE(s.Bind(0, error)) << error;
    ASSERT_NE(s.port(), 0);
    fgtest::FakeStream fg(s.port());
    fg.Send("1,2,3\n");
    fg.Send("4,5\r\n6,7\n");
    fg.Send("8,9");
    EXPECT_EQ(TakeLinesWithin(s, 4), (std::vector<std::string>{"1,2,3", "4,5", "6,7", "8,9"}));
    EXPECT_TRUE(s.TakeLines().empty());
}

TEST(StreamSocket, BoundToLoopbackOnly) {
    StreamSocket s;
    std::string error;
    ASSERT_TRUE(s.Bind(0, error));
    sockaddr_in a{};
    socklen_t length = sizeof a;
    getsockname(s.fd(), reinterpret_cast<sockaddr*>(&a), &length);
    EXPECT_EQ(ntohl(a.sin_addr.s_addr), INADDR_LOOPBACK);

    StreamSocket taken;
    EXPECT_FALSE(taken.Bind(s.port(), error));
    EXPECT_FALSE(error.empty());
}

} // namespace

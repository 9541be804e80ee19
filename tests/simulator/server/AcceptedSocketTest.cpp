// The sockets vrek-sim accepts, seen from inside the server: every one sends each message at
// once (no waiting behind an unacknowledged one), so a hot key's event is not held until the
// client's next read.
#include "simulator/EventLog.h"
#include "simulator/server/SimServer.h"
#include "simulator/server/SimWorld.h"

#include <arpa/inet.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

int ConnectTo(std::uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Polls the server's sockets until it holds `count` connections; false if it never does.
bool AcceptUntil(simulator::server::SimServer& server, std::size_t count) {
    for (int turn = 0; turn < 500; ++turn) {
        std::vector<pollfd> fds;
        server.AddPollFds(fds);
        if (fds.size() == count + 1) {
            return true;
        }
        poll(fds.data(), fds.size(), 10);
        server.HandlePollFds(fds);
    }
    return false;
}

TEST(AcceptedSocket, EveryAcceptedConnectionSendsWithoutDelay) {
    std::FILE* events = std::tmpfile();
    ASSERT_NE(events, nullptr);
    simulator::EventLog log(events);
    simulator::server::SimWorld world;
    simulator::server::SimServer server(world, log);
    std::string error;
    ASSERT_TRUE(server.Listen(0, error)) << error;
    std::vector<int> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(ConnectTo(server.port()));
        ASSERT_GE(clients.back(), 0);
    }
    ASSERT_TRUE(AcceptUntil(server, clients.size()));
    std::vector<pollfd> fds;
    server.AddPollFds(fds);
    for (std::size_t i = 1; i < fds.size(); ++i) {
        SCOPED_TRACE(i);
        int noDelay = 0;
        socklen_t length = sizeof noDelay;
        ASSERT_EQ(getsockopt(fds[i].fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
        EXPECT_NE(noDelay, 0);
    }
    for (int fd : clients) {
        close(fd);
    }
    std::fclose(events);
}

} // namespace

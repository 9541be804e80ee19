// The sockets vrek-sim accepts, seen from inside the server: every one sends each message at
// once (no waiting behind an unacknowledged one), so a hot key's event is not held until the
// client's next read.
#include "simulator/EventLog.h"
#include "simulator/server/SimServer.h"
#include "simulator/server/SimWorld.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <span>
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

// The server's accepted sockets in this process: bound to its port, with a peer (the listening
// socket has none; the clients' own are bound elsewhere).
std::vector<int> AcceptedSockets(std::uint16_t port) {
    std::vector<int> found;
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t length = sizeof local;
        socklen_t peerLength = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == port &&
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0) {
            found.push_back(fd);
        }
    }
    return found;
}

// Turns the server's wait until it holds `count` connections; false if it never does.
bool AcceptUntil(simulator::server::SimServer& server, simulator::server::ReadySet& set,
                 std::size_t count) {
    for (int turn = 0; turn < 500; ++turn) {
        if (AcceptedSockets(server.port()).size() == count) {
            return true;
        }
        std::span<const epoll_event> ready;
        set.Wait(std::chrono::milliseconds(10), ready);
        server.HandleReady(ready);
    }
    return false;
}

TEST(AcceptedSocket, EveryAcceptedConnectionSendsWithoutDelay) {
    std::FILE* events = std::tmpfile();
    ASSERT_NE(events, nullptr);
    simulator::EventLog log(events);
    simulator::server::SimWorld world;
    simulator::server::ReadySet set;
    simulator::server::SimServer server(world, log);
    std::string error;
    ASSERT_TRUE(server.Listen(0, error)) << error;
    ASSERT_TRUE(set.ok());
    server.WatchIn(set);
    std::vector<int> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(ConnectTo(server.port()));
        ASSERT_GE(clients.back(), 0);
    }
    ASSERT_TRUE(AcceptUntil(server, set, clients.size()));
    for (int fd : AcceptedSockets(server.port())) {
        SCOPED_TRACE(fd);
        int noDelay = 0;
        socklen_t length = sizeof noDelay;
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
        EXPECT_NE(noDelay, 0);
    }
    for (int fd : clients) {
        close(fd);
    }
    std::fclose(events);
}

} // namespace

// The simulator's socket side: one listening socket on 127.0.0.1, at most 64 client
// connections, whole packets handed to each connection's session and its queued messages
// written back without blocking. It runs on the caller's thread, driven by poll().
#pragma once

#include "platform/simconnect/protocol/PacketFramer.h"
#include "simulator/EventLog.h"
#include "simulator/server/ClientSession.h"
#include "simulator/server/SimWorld.h"

#include <cstdint>
#include <memory>
#include <poll.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simulator::server {

constexpr std::size_t kMaxClients = 64;

class SimServer {
public:
    SimServer(SimWorld& world, EventLog& log) : world_(world), log_(log) {}
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Port 0 takes a free port; port() then tells which.
    bool Listen(std::uint16_t port, std::string& error);
    std::uint16_t port() const { return port_; }

    // The sockets to watch, then what poll() found on them, in the same order.
    void AddPollFds(std::vector<pollfd>& fds) const;
    void HandlePollFds(std::span<const pollfd> fds);

    void ServeFrame();
    void PressInput(std::string_view input);
    // RECV_QUIT to every client, a bounded wait for it to leave, then every connection closed.
    void QuitAll();

private:
    struct Connection {
        int fd;
        wire::PacketFramer input;
        ClientSession session;
    };

    void Accept();
    // False when the connection has ended.
    bool Receive(Connection& c);
    void TakePackets(Connection& c);
    bool Flush(Connection& c);
    void FlushAll();
    void Close(Connection& c);
    void Sweep();

    SimWorld& world_;
    EventLog& log_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    int nextClientId_ = 1;
    std::vector<std::unique_ptr<Connection>> connections_;
};

} // namespace simulator::server

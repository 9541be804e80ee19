// The simulator's socket side: one listening socket on 127.0.0.1, at most 64 client
// connections, whole packets handed to each connection's session and its queued messages
// written back without blocking. It runs on the caller's thread, driven by the run loop's epoll
// set.
#pragma once

#include "platform/simconnect/protocol/PacketFramer.h"
#include "simulator/EventLog.h"
#include "simulator/server/ClientSession.h"
#include "simulator/server/ReadySet.h"
#include "simulator/server/SimWorld.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace simulator::server {

constexpr std::size_t kMaxClients = 64;
// A connection that has not opened by then is closed, so silent ones cannot hold every slot.
constexpr std::chrono::milliseconds kOpenTimeout{10000};
// A client that stops reading is dropped once this much waits for it (minutes of samples).
constexpr std::size_t kMaxBacklog = 1u << 20;

class SimServer {
public:
    using Clock = std::chrono::steady_clock;

    // `now` tells the time the open bound is measured in; tests drive their own.
    SimServer(SimWorld& world, EventLog& log, std::function<Clock::time_point()> now = Clock::now)
        : world_(world), log_(log), now_(std::move(now)) {}
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Port 0 takes a free port; port() then tells which.
    bool Listen(std::uint16_t port, std::string& error);
    std::uint16_t port() const { return port_; }

    // The sockets registered in `set` once, from now on as they come and go, under keys from
    // kFirstReadyKey on; then what its wait found (keys below that are not the server's).
    static constexpr std::uint64_t kFirstReadyKey = 16;
    void WatchIn(ReadySet& set);
    void HandleReady(std::span<const epoll_event> ready);

    void ServeFrame();
    void PressInput(std::string_view input);
    // RECV_QUIT to every client, a bounded wait for it to leave, then every connection closed.
    void QuitAll();

private:
    struct Connection {
        int fd;
        wire::PacketFramer input;
        ClientSession session;
        Clock::time_point acceptedAt;
        std::size_t sent = 0; // of the session's output, by partial sends
        bool watchedForWrite = false;
    };

    void Accept();
    // False when the connection has ended.
    bool Receive(Connection& c);
    void TakePackets(Connection& c);
    bool Flush(Connection& c);
    void FlushAll();
    // Why the connection must go (a JSON event says so), or null.
    const char* DropReason(Connection& c) const;
    void Close(Connection& c);
    // The ready set watches for room to write exactly while output waits.
    void WatchWrites(Connection& c);
    void Sweep();

    SimWorld& world_;
    EventLog& log_;
    std::function<Clock::time_point()> now_;
    ReadySet* ready_ = nullptr;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    int nextClientId_ = 1;
    std::vector<std::unique_ptr<Connection>> connections_;
};

} // namespace simulator::server

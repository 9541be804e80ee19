// A server of the test's own on 127.0.0.1 that misbehaves toward each client it accepts, as a
// broken or hostile simulator would: its behaviour runs on the server's thread for one client
// at a time, and the connection is closed when the behaviour returns. Every wait in it is
// bounded and gives up once the server is ending.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// What the server's clients were sent, kept as it happens.
struct HostileTally {
    std::atomic<std::size_t> bytesSent{0};
    std::atomic<std::chrono::steady_clock::rep> firstActedAt{0}; // 0: not yet
};

class HostilePeer {
public:
    using Clock = std::chrono::steady_clock;

    HostilePeer(int fd, const std::atomic<bool>& ending, HostileTally& tally)
        : fd_(fd), ending_(ending), tally_(tally) {}

    // Waits for the client's whole Open; false when the client left or the server is ending.
    bool ReadOpen();
    // Writes every byte while the client reads; false once it is gone or the server ends.
    bool Send(std::span<const std::uint8_t> bytes);
    // Writes one byte at a time, `gap` apart.
    bool Dribble(std::span<const std::uint8_t> bytes, std::chrono::milliseconds gap);
    // Keeps the connection until the client leaves or the server ends, reading what comes
    // (or, with `read` false, leaving it unread).
    void Hold(bool read = true);
    bool Ending() const { return ending_.load(); }
    // Marks the moment the attack's decisive bytes have gone out (the first time counts).
    void Acted();

private:
    bool WaitFor(short events);

    int fd_;
    const std::atomic<bool>& ending_;
    HostileTally& tally_;
};

class HostileServer {
public:
    using Behaviour = std::function<void(HostilePeer&)>;
    using Clock = HostilePeer::Clock;

    // `receiveBuffer` > 0 keeps what the kernel takes in for a client that small.
    explicit HostileServer(Behaviour behaviour, int receiveBuffer = 0);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::vector<Clock::time_point> Accepts() const;
    bool WaitForAccepts(std::size_t count, std::chrono::milliseconds timeout) const;
    // When a behaviour first marked its act, and what was sent in all, over every client.
    std::optional<Clock::time_point> FirstActedAt() const;
    std::size_t BytesSent() const { return tally_.bytesSent.load(); }

private:
    void Serve();

    Behaviour behaviour_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> ending_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Clock::time_point> accepts_;
    HostileTally tally_;
    std::thread thread_;
};

// A listener on 127.0.0.1 that takes every connection and closes it at once, noting when each
// came: an open against it fails, and the times show how the link spaces its attempts.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class RefusingServer {
public:
    using Clock = std::chrono::steady_clock;

    RefusingServer();
    ~RefusingServer();
    RefusingServer(const RefusingServer&) = delete;
    RefusingServer& operator=(const RefusingServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::vector<Clock::time_point> Attempts() const;
    // Waits until `count` connections have come; false when `timeout` passes first.
    bool WaitForAttempts(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    void Serve();

    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> attempts_;
    std::thread thread_;
};

// A listener on 127.0.0.1 that takes a connection, reads whatever the client sends and never
// answers: an open against it waits for an answer that does not come. The connection is held
// until the client lets go of it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::uint16_t port() const { return port_; }
    // Waits until the held client has sent at least `count` bytes; false on timeout.
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout);
    // Waits until the client has ended its side of the connection; false on timeout.
    bool WaitForClientGone(std::chrono::milliseconds timeout);
    // True while a client is connected and has not ended its side.
    bool HoldsClient();

private:
    void Serve();
    void ReadClient();

    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    int clientFd_ = -1;
    bool clientGone_ = false;
    std::size_t received_ = 0;
};

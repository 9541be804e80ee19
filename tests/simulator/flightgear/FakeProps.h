// A stand-in for fgfs's props server on 127.0.0.1: it takes one connection at a time, records
// every line it gets, answers "get" from a table (or never, like a hung fgfs) and can close
// the connection as a killed fgfs would.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fgtest {

class FakeProps {
public:
    // `port` 0 picks a free one.
    explicit FakeProps(std::uint16_t port = 0);
    ~FakeProps();

    std::uint16_t port() const { return port_; }
    void SetAnswer(const std::string& path, const std::string& value);
    void SetSilent(bool silent) { silent_ = silent; }
    // Closes the connection now being served; the next one is accepted.
    void DropConnection();

    std::vector<std::string> Lines() const;
    int Connections() const { return connections_; }
    // Waits up to `timeout` until `count` lines came.
    bool WaitForLines(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    void Serve();
    void Answer(int fd, const std::string& line);

    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> drop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::map<std::string, std::string> answers_;
    std::thread thread_;
};

// Sends datagrams to 127.0.0.1:port, as fgfs's generic output does.
class FakeStream {
public:
    explicit FakeStream(std::uint16_t port);
    ~FakeStream();
    void Send(const std::string& datagram) const;

private:
    int fd_ = -1;
    std::uint16_t port_;
};

} // namespace fgtest

// A bare protocol client over a real loopback socket: whole packets out, whole server
// messages in, every wait bounded. Tests of vrek-sim speak the wire through it directly.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vrektest {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

std::uint32_t U32At(const Bytes& b, std::size_t offset);
double F64At(const Bytes& b, std::size_t offset);

// Server message ids the tests look for.
constexpr std::uint32_t kRecvException = 1;
constexpr std::uint32_t kRecvOpen = 2;
constexpr std::uint32_t kRecvQuit = 3;
constexpr std::uint32_t kRecvEvent = 4;
constexpr std::uint32_t kRecvSimObjectData = 8;

class RawClient {
public:
    explicit RawClient(std::uint16_t port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool Send(const Bytes& bytes);
    // Several packets in one write, as a client with Nagle on may deliver them.
    bool SendAll(const std::vector<Bytes>& packets);

    // The next whole message; nothing after `timeout` or once the server has closed.
    std::optional<Bytes> Receive(std::chrono::milliseconds timeout = 5s);
    // The next message with this id; others are skipped.
    std::optional<Bytes> ReceiveId(std::uint32_t id, std::chrono::milliseconds timeout = 5s);
    // True when the server closes the connection within `timeout`; messages before the end
    // are skipped.
    bool WaitClosed(std::chrono::milliseconds timeout = 5s);

private:
    bool Fill(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    bool ended_ = false;
    Bytes pending_;
};

} // namespace vrektest

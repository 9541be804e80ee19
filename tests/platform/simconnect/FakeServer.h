// A stand-in server on a loopback port for the client library's tests: it accepts one client,
// answers its Open with a full RECV_OPEN, records every packet the client sends, and sends
// whatever bytes a test asks for, in whatever pieces.
#pragma once

#include "platform/simconnect/protocol/PacketFramer.h"
#include "tests/support/LoopbackListener.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace simconnect_test {

using Bytes = std::vector<std::uint8_t>;

// Server messages built with the shared wire primitives.
Bytes RecvOpenMessage();
Bytes RecvQuitMessage();
Bytes RecvEventMessage(std::uint32_t group, std::uint32_t event, std::uint32_t data);
Bytes RecvExceptionMessage(std::uint32_t exception, std::uint32_t sendId, std::uint32_t index);
Bytes RecvDataMessage(std::uint32_t request, std::span<const double> values);
Bytes Concat(std::initializer_list<Bytes> parts);

class FakeServer {
public:
    struct Options {
        bool answerOpen = true;
        Bytes beforeOpenAnswer; // sent ahead of RECV_OPEN, in the same write
        Bytes afterOpenAnswer;  // sent after RECV_OPEN, in the same write
        Bytes openAnswer = RecvOpenMessage();
        bool readAfterOpen = true; // false: a server that stops reading once it has answered
    };

    FakeServer();
    explicit FakeServer(Options options);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::uint16_t port() const { return port_; }

    // The packets received so far, cut by their size field, in order of arrival.
    std::vector<Bytes> Packets();
    // Waits until at least n packets have arrived; returns what arrived by then.
    std::vector<Bytes> WaitForPackets(std::size_t n,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True once a client has connected (within the timeout).
    bool WaitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // True once the client has ended its side of the connection (within the timeout).
    bool WaitForClientGone(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Writes the bytes to the client in one write.
    void Send(std::span<const std::uint8_t> bytes);
    // Ends the connection in order (the client sees end of stream).
    void CloseClient();
    // Ends the connection with a reset.
    void ResetClient();

private:
    void Serve();
    void AcceptClient();
    void ReadClient();
    void DropClientLocked(bool reset);
    void AnswerOpen();

    Options options_;
    vrektest::TestSocket listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    vrektest::TestSocket clientFd_ = -1;
    bool clientSeen_ = false;
    bool clientGone_ = false;
    bool answered_ = false;
    wire::PacketFramer pending_{wire::kClientPacketBounds};
    std::vector<Bytes> packets_;
};

} // namespace simconnect_test

// The UDP socket fgfs's generic output arrives on, bound to 127.0.0.1 only. Each datagram
// carries one line (or, after a hiccup, several); partial lines are never joined across
// datagrams, since UDP keeps each one whole.
//
// Any local process can send to the port, so the socket takes lines from one sender alone:
// the first one heard (fgfs, which vrek-sim was told about and which sends first), until the
// gateway forgets it because that fgfs is gone; then the next sender is taken. What the
// others send is dropped, and the first of them is told to the gateway once. A flood is read
// only so far on each call and only its latest lines are kept, since the latest frame is what
// matters; the rest are dropped and counted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simulator::flightgear {

// A sender on loopback: its IPv4 address and port, in host order.
struct StreamSender {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    bool operator==(const StreamSender&) const = default;
};

std::string SenderText(const StreamSender& sender);

class StreamSocket {
public:
    // At most this many lines are kept from one call; older ones are dropped.
    static constexpr std::size_t kMaxLinesPerTake = 8;

    StreamSocket() = default;
    StreamSocket(const StreamSocket&) = delete;
    StreamSocket& operator=(const StreamSocket&) = delete;
    ~StreamSocket();

    // Binds 127.0.0.1:port (0 picks a free port); false with `error` set when it cannot.
    bool Bind(std::uint16_t port, std::string& error);
    std::uint16_t port() const { return port_; }
    int fd() const { return fd_; }

    // The latest lines the accepted sender sent since the last call (at most
    // kMaxLinesPerTake), oldest first, without their line breaks; valid until the next call,
    // which reuses their room.
    std::span<const std::string> TakeLines();

    // Lines dropped so far because newer ones came in the same call.
    std::uint64_t dropped() const { return dropped_; }
    // The sender whose lines are taken, once one has been heard.
    const std::optional<StreamSender>& accepted() const { return accepted_; }
    // The first other sender heard since the accepted one was taken, once.
    std::optional<StreamSender> TakeRefusedSender();
    // The accepted sender is gone: the next one heard is taken.
    void ForgetSender();

private:
    bool Accepts(const StreamSender& from);
    void SplitLines(std::string_view data);
    void Keep(std::string_view line);

    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<char> buffer_; // room for one receive's datagrams, reused by every call
    std::vector<std::string> lines_;
    std::size_t count_ = 0; // lines_ taken in this call; the rest are room kept
    std::uint64_t dropped_ = 0;
    std::optional<StreamSender> accepted_;
    std::optional<StreamSender> refused_;
    bool refusedSaid_ = false;
};

} // namespace simulator::flightgear

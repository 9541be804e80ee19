/*
 * Reads and writes X-Plane's UDP packets byte by byte on one loopback socket. Poll drains the
 * socket and passes each datagram to Take, which sorts it by tag and exact size into
 * subscriptions, values or the public records. SendFrame goes the other way, pairing each
 * subscription with its current value and sending them to whoever sent the latest RREF. Nothing
 * runs between calls: datagrams wait in the socket until Poll, so a subscription counts only after
 * a Poll has read it.
 */
#include "tests/simulator/xplane/FakeXPlane.h"

#include <arpa/inet.h>
#include <bit>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace xptest {

namespace {

// Offsets from X-Plane's description of its packets: a 4-letter tag and a byte, then the body.
constexpr std::size_t kBody = 5;
// Each size is the 5 header bytes plus the fields, here 5 + 4 + 4 + 400 = 413. Take compares sizes
// exactly, so the offsets it reads always lie inside the packet.
constexpr std::size_t kRrefSize = 413; // + int32 freq @5, int32 index @9, char[400] @13
constexpr std::size_t kDrefSize = 509; // + float32 value @5, char[500] path @9
constexpr std::size_t kPrelSize = 69;  // + int32 @5, int32 @9, char[8] @13, int32 @21, @25,
                                       //   float64 lat @29, lon @37, ele @45, psi @53, spd @61
constexpr std::size_t kAlrtSize = 965; // + char[240] at 5, 245, 485, 725

std::uint32_t Le32(const std::string& p, std::size_t at) {
    // The cast to an unsigned byte comes first because char may be signed: 0xF0 would otherwise
    // widen to 0xFFFFFFF0 and spoil the higher bytes.
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[at])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[at + 3])) << 24;
}

double Le64Double(const std::string& p, std::size_t at) {
    std::uint64_t bits =
        static_cast<std::uint64_t>(Le32(p, at)) | static_cast<std::uint64_t>(Le32(p, at + 4)) << 32;
    return std::bit_cast<double>(bits);
}

// A zero-ended text inside a field; the whole field when it has no zero (refused by X-Plane's
// own reading, kept here to show in the test).
std::string Text(const std::string& p, std::size_t at, std::size_t size) {
    std::string field = p.substr(at, size);
    return field.substr(0, field.find('\0'));
}

// Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void PutLe32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(v >> (8 * i)));
    }
}

} // namespace

FakeXPlane::FakeXPlane() {
    // Non-blocking, so that Poll can read until nothing is left and then decide itself whether to
    // wait.
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    // The port was left at 0 for the system to choose, so it has to be read back after the bind.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
}

FakeXPlane::~FakeXPlane() {
    close(fd_);
}

void FakeXPlane::SetRunning(bool running) {
    running_ = running;
    // Values, recorded packets and the last subscriber's address are kept.
    subs_.clear();
}

float FakeXPlane::Value(const std::string& path) const {
    auto it = values_.find(path);
    // A path never set reads as 0, so a subscription to it is still answered.
    return it == values_.end() ? 0.0F : it->second;
}

void FakeXPlane::Poll(std::chrono::milliseconds wait, const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        std::string buffer(4096, '\0');
        sockaddr_in from{};
        socklen_t length = sizeof from;
        ssize_t n = recvfrom(fd_, buffer.data(), buffer.size(), 0,
                             reinterpret_cast<sockaddr*>(&from), &length);
        if (n >= 0) {
            buffer.resize(static_cast<std::size_t>(n));
            if (running_) {
                Take(buffer, from);
            }
            // Everything already waiting is read before `done` or the time is looked at, so a wait
            // of 0 still drains the socket.
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        if ((done && done()) || now >= until) {
            return;
        }
        pollfd p{fd_, POLLIN, 0};
        // The cast cuts off part milliseconds; the added 1 keeps a remainder of 0.4 ms from
        // becoming a poll of 0 that spins.
        poll(&p, 1,
             static_cast<int>(
                 std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) +
                 1);
    }
}

void FakeXPlane::Take(const std::string& p, const sockaddr_in& from) {
    std::string tag = p.substr(0, 4);
    if (tag == "RREF" && p.size() == kRrefSize) {
        ++rrefRequests;
        auto frequency = static_cast<std::int32_t>(Le32(p, kBody));
        auto index = static_cast<std::int32_t>(Le32(p, kBody + 4));
        // There is one subscriber for all indexes: the latest RREF sender gets every frame, even
        // if its packet only cancelled something.
        subscriber_ = from;
        if (frequency == 0) {
            subs_.erase(index);
        } else {
            subs_[index] = {frequency, Text(p, kBody + 8, 400)};
        }
    } else if (tag == "DREF" && p.size() == kDrefSize) {
        float value = std::bit_cast<float>(Le32(p, kBody));
        std::string path = Text(p, kBody + 4, 500);
        // Keeps every write in order, repeats included, while values_ holds just the latest for
        // each path.
        drefs.emplace_back(path, value);
        values_[path] = value;
    } else if (tag == "PREL" && p.size() == kPrelSize) {
        prels.push_back({static_cast<std::int32_t>(Le32(p, 5)),
                         static_cast<std::int32_t>(Le32(p, 9)), Le64Double(p, 29),
                         Le64Double(p, 37), Le64Double(p, 45), Le64Double(p, 53),
                         Le64Double(p, 61)});
    } else if (tag == "ALRT" && p.size() == kAlrtSize) {
        alerts.push_back(
            {Text(p, 5, 240), Text(p, 245, 240), Text(p, 485, 240), Text(p, 725, 240)});
    } else {
        ++badPackets;
    }
}

void FakeXPlane::SendFrame(std::size_t perPacket) {
    if (!running_ || subs_.empty()) {
        return;
    }
    std::string packet;
    std::size_t pairs = 0;
    // Sends the packet if it holds pairs, then starts a new one with its header. The first call
    // thus only writes the header, and the last sends nothing if the final pair has just filled a
    // packet. Three subscriptions at two a packet give 5 + 16 and 5 + 8 bytes.
    auto flush = [&] {
        if (pairs > 0) {
            SendRaw(packet);
        }
        packet = std::string("RREF,", 5);
        pairs = 0;
    };
    flush();
    for (const auto& [index, sub] : subs_) {
        PutLe32(packet, static_cast<std::uint32_t>(index));
        PutLe32(packet, std::bit_cast<std::uint32_t>(Value(sub.path)));
        if (++pairs == perPacket) {
            flush();
        }
    }
    flush();
}

// Needs an RREF to have been taken first, as the address is all zeros until then. It does not look
// at running_.
void FakeXPlane::SendRaw(const std::string& bytes) {
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&subscriber_),
           sizeof subscriber_);
}

} // namespace xptest

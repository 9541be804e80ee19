#include "simulator/flightgear/StreamSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace simulator::flightgear {

namespace {

// A line of our protocol is well under 1 KiB; a datagram this size holds several.
constexpr std::size_t kDatagramBytes = 65536;
// Datagrams taken by one receive.
constexpr std::size_t kBatch = 4;
// About what the kernel's default receive buffer holds of small datagrams: one call takes the
// latest of them, and a sender faster than that cannot keep the frame loop reading.
constexpr int kMaxDatagramsPerTake = 512;
// And a sender of full datagrams no more than this.
constexpr std::size_t kMaxBytesPerTake = std::size_t{1} << 20;

} // namespace

std::string SenderText(const StreamSender& sender) {
    in_addr address{htonl(sender.address)};
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address, text, sizeof text);
    return std::string(text) + ":" + std::to_string(sender.port);
}

StreamSocket::~StreamSocket() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool StreamSocket::Bind(std::uint16_t port, std::string& error) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = std::strerror(errno);
        close(fd_);
        fd_ = -1;
        return false;
    }
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    buffer_.resize(kBatch * kDatagramBytes);
    return true;
}

// One receive takes every datagram waiting, up to a batch: fgfs's one line a frame costs one
// call, with no second one to learn that nothing more has come.
std::span<const std::string> StreamSocket::TakeLines() {
    count_ = 0;
    std::size_t bytes = 0;
    for (int taken = 0; fd_ >= 0 && taken < kMaxDatagramsPerTake && bytes < kMaxBytesPerTake;) {
        std::array<mmsghdr, kBatch> headers{};
        std::array<iovec, kBatch> parts{};
        std::array<sockaddr_in, kBatch> from{};
        for (std::size_t i = 0; i < kBatch; ++i) {
            parts[i] = {buffer_.data() + i * kDatagramBytes, kDatagramBytes};
            headers[i].msg_hdr.msg_iov = &parts[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_name = &from[i];
            headers[i].msg_hdr.msg_namelen = sizeof from[i];
        }
        const int n = recvmmsg(fd_, headers.data(), kBatch, MSG_DONTWAIT, nullptr);
        for (int i = 0; i < n; ++i) {
            bytes += headers[i].msg_len;
            if (Accepts({ntohl(from[i].sin_addr.s_addr), ntohs(from[i].sin_port)})) {
                SplitLines(std::string_view(static_cast<const char*>(parts[i].iov_base),
                                            headers[i].msg_len));
            }
        }
        if (n < static_cast<int>(kBatch)) {
            break; // nothing more waits
        }
        taken += n;
    }
    return std::span(lines_).first(count_);
}

bool StreamSocket::Accepts(const StreamSender& from) {
    if (!accepted_) {
        accepted_ = from;
    }
    if (from == *accepted_) {
        return true;
    }
    if (!refusedSaid_) {
        refused_ = from;
        refusedSaid_ = true;
    }
    return false;
}

// Only the datagram's latest lines are copied out: a datagram full of lines costs no more than
// the few kept.
void StreamSocket::SplitLines(std::string_view data) {
    std::array<std::string_view, kMaxLinesPerTake> latest;
    std::size_t count = 0;
    while (!data.empty()) {
        std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            latest[count++ % kMaxLinesPerTake] = line;
        }
        if (end == std::string_view::npos) {
            break;
        }
        data.remove_prefix(end + 1);
    }
    const std::size_t kept = std::min(count, kMaxLinesPerTake);
    dropped_ += count - kept;
    for (std::size_t i = count - kept; i < count; ++i) {
        Keep(latest[i % kMaxLinesPerTake]);
    }
}

// Into the room of a line taken before, so a steady stream allocates nothing.
void StreamSocket::Keep(std::string_view line) {
    if (count_ == kMaxLinesPerTake) {
        std::rotate(lines_.begin(), lines_.begin() + 1, lines_.end());
        --count_;
        ++dropped_;
    }
    if (lines_.size() <= count_) {
        lines_.emplace_back();
    }
    lines_[count_++].assign(line);
}

std::optional<StreamSender> StreamSocket::TakeRefusedSender() {
    return std::exchange(refused_, std::nullopt);
}

void StreamSocket::ForgetSender() {
    accepted_.reset();
    refused_.reset();
    refusedSaid_ = false;
}

} // namespace simulator::flightgear

#include "tests/simulator/server/RawClient.h"

#include <arpa/inet.h>
#include <bit>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vrektest {

std::uint32_t U32At(const Bytes& b, std::size_t offset) {
    if (offset + 4 > b.size()) {
        return 0;
    }
    return static_cast<std::uint32_t>(b[offset]) | static_cast<std::uint32_t>(b[offset + 1]) << 8 |
           static_cast<std::uint32_t>(b[offset + 2]) << 16 |
           static_cast<std::uint32_t>(b[offset + 3]) << 24;
}

double F64At(const Bytes& b, std::size_t offset) {
    std::uint64_t lo = U32At(b, offset);
    std::uint64_t hi = U32At(b, offset + 4);
    return std::bit_cast<double>(lo | hi << 32);
}

RawClient::RawClient(std::uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawClient::~RawClient() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool RawClient::Send(const Bytes& bytes) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

bool RawClient::SendAll(const std::vector<Bytes>& packets) {
    Bytes all;
    for (const Bytes& p : packets) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return Send(all);
}

bool RawClient::Fill(std::chrono::steady_clock::time_point deadline) {
    if (fd_ < 0 || ended_) {
        return false;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    std::uint8_t chunk[65536];
    ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    pending_.insert(pending_.end(), chunk, chunk + n);
    return true;
}

std::optional<Bytes> RawClient::Receive(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pending_.size() >= 4) {
            std::uint32_t size = U32At(pending_, 0);
            if (size < 12) {
                return std::nullopt;
            }
            if (pending_.size() >= size) {
                Bytes message(pending_.begin(), pending_.begin() + size);
                pending_.erase(pending_.begin(), pending_.begin() + size);
                return message;
            }
        }
        if (!Fill(deadline)) {
            return std::nullopt;
        }
    }
}

std::optional<Bytes> RawClient::ReceiveId(std::uint32_t id, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        auto message = Receive(std::max(left, std::chrono::milliseconds(0)));
        if (!message || U32At(*message, 8) == id) {
            return message;
        }
    }
}

bool RawClient::WaitClosed(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended_ && std::chrono::steady_clock::now() < deadline) {
        pending_.clear();
        Fill(deadline);
    }
    return ended_;
}

} // namespace vrektest

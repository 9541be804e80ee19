#include "tests/simlink/HostileServer.h"

#include "tests/support/LoopbackListener.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSliceMs = 20;
constexpr std::size_t kOpenSize = 296;
constexpr auto kOpenWait = std::chrono::seconds(5);

} // namespace

bool HostilePeer::WaitFor(short events) {
    while (!Ending()) {
        pollfd p{fd_, static_cast<short>(events | POLLRDHUP), 0};
        const int r = ::poll(&p, 1, kSliceMs);
        if (r < 0 && errno != EINTR) {
            return false;
        }
        if (r == 1) {
            return (p.revents & events) != 0 && (p.revents & (POLLERR | POLLHUP)) == 0;
        }
    }
    return false;
}

bool HostilePeer::ReadOpen() {
    std::array<std::uint8_t, 4096> chunk;
    std::size_t got = 0;
    const auto until = Clock::now() + kOpenWait;
    while (got < kOpenSize && Clock::now() < until) {
        if (!WaitFor(POLLIN)) {
            return false;
        }
        const ssize_t n = ::recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            return false;
        }
        got += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    return got >= kOpenSize;
}

bool HostilePeer::Send(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            tally_.bytesSent += static_cast<std::size_t>(n);
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(POLLOUT)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

void HostilePeer::Acted() {
    Clock::rep none = 0;
    tally_.firstActedAt.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
}

bool HostilePeer::Dribble(std::span<const std::uint8_t> bytes, std::chrono::milliseconds gap) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (Ending() || !Send(bytes.subspan(i, 1))) {
            return false;
        }
        std::this_thread::sleep_for(gap);
    }
    return true;
}

void HostilePeer::Hold(bool read) {
    std::array<std::uint8_t, 4096> chunk;
    while (!Ending()) {
        pollfd p{fd_, static_cast<short>(POLLRDHUP | (read ? POLLIN : 0)), 0};
        if (::poll(&p, 1, kSliceMs) != 1) {
            continue;
        }
        if ((p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
            return;
        }
        const ssize_t n = ::recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            return;
        }
    }
}

HostileServer::HostileServer(Behaviour behaviour, int receiveBuffer)
    : behaviour_(std::move(behaviour)) {
    vrektest::LoopbackListener listener = vrektest::ListenOnLoopback(8, receiveBuffer);
    listenFd_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
}

HostileServer::~HostileServer() {
    ending_.store(true);
    thread_.join();
    ::close(listenFd_);
}

void HostileServer::Serve() {
    while (!ending_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) != 1) {
            continue;
        }
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            accepts_.push_back(Clock::now());
            changed_.notify_all();
        }
        HostilePeer peer(client, ending_, tally_);
        behaviour_(peer);
        ::close(client);
    }
}

std::vector<HostileServer::Clock::time_point> HostileServer::Accepts() const {
    std::lock_guard lock(mutex_);
    return accepts_;
}

bool HostileServer::WaitForAccepts(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return accepts_.size() >= count; });
}

std::optional<HostileServer::Clock::time_point> HostileServer::FirstActedAt() const {
    const Clock::rep at = tally_.firstActedAt.load();
    if (at == 0) {
        return std::nullopt;
    }
    return Clock::time_point(Clock::duration(at));
}

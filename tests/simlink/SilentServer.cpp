/*
 * Runs a loopback TCP listener on its own thread that holds one client and counts the bytes it
 * sends. The thread polls one socket at a time: the listener until a client is held, then that
 * client until it ends, then the listener again. Each accept or read updates the shared state
 * under the mutex and signals the condition variable that the waiting calls sleep on.
 */
#include "tests/simlink/SilentServer.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SilentServer::SilentServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port was left at 0, so bind lets the kernel pick a free one and getsockname reads it
    // back.
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listenFd_, 8) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

SilentServer::~SilentServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Join before closing: until then the serving thread may still be polling or reading either
    // descriptor.
    thread_.join();
    if (clientFd_ >= 0) {
        close(clientFd_);
    }
    close(listenFd_);
}

void SilentServer::Serve() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        // Only this thread changes clientFd_ and clientGone_, so it may read them here without the
        // lock.
        const int watched = clientFd_ >= 0 && !clientGone_ ? clientFd_ : listenFd_;
        pollfd waiting{watched, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop check even when no socket stirs.
        if (poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        if (watched == listenFd_) {
            const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            std::lock_guard lock(mutex_);
            if (client >= 0 && clientFd_ < 0) {
                // clientFd_ keeps its value after the client has gone, so a later connection is
                // accepted and closed at once.
                clientFd_ = client;
            } else if (client >= 0) {
                close(client); // one client is enough to hold
            }
            changed_.notify_all();
        } else {
            ReadClient();
        }
    }
}

void SilentServer::ReadClient() {
    std::array<char, 4096> chunk;
    const ssize_t n = recv(clientFd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
    std::lock_guard lock(mutex_);
    if (n > 0) {
        received_ += static_cast<std::size_t>(n);
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        clientGone_ = true;
    }
    changed_.notify_all();
}

bool SilentServer::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return received_ >= count; });
}

bool SilentServer::WaitForClientGone(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return clientGone_; });
}

bool SilentServer::HoldsClient() {
    std::lock_guard lock(mutex_);
    return clientFd_ >= 0 && !clientGone_;
}

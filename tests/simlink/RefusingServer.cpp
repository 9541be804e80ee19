#include "tests/simlink/RefusingServer.h"

#include "tests/support/LoopbackListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RefusingServer::RefusingServer() {
    vrektest::LoopbackListener listener = vrektest::ListenOnLoopback();
    fd_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
}

RefusingServer::~RefusingServer() {
    stop_.store(true);
    thread_.join();
    close(fd_);
}

void RefusingServer::Serve() {
    while (!stop_.load()) {
        pollfd waiting{fd_, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        const auto at = Clock::now();
        close(client);
        std::lock_guard lock(mutex_);
        attempts_.push_back(at);
    }
}

std::vector<RefusingServer::Clock::time_point> RefusingServer::Attempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
}

bool RefusingServer::WaitForAttempts(std::size_t count, std::chrono::milliseconds timeout) const {
    const auto until = Clock::now() + timeout;
    while (Attempts().size() < count) {
        if (Clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

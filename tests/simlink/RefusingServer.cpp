#include "tests/simlink/RefusingServer.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RefusingServer::RefusingServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    port_ = ntohs(address.sin_port);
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

#include "tests/simulator/flightgear/FakeProps.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fgtest {

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

FakeProps::FakeProps(std::uint16_t port) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = Loopback(port);
    // A port that cannot be had leaves port() 0, which the tests' connections then fail on.
    socklen_t length = sizeof a;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        listen(listenFd_, 4) == 0 &&
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &length) == 0) {
        port_ = ntohs(a.sin_port);
    }
    thread_ = std::thread([this] { Serve(); });
}

FakeProps::~FakeProps() {
    stop_ = true;
    thread_.join();
    close(listenFd_);
}

void FakeProps::SetAnswer(const std::string& path, const std::string& value) {
    std::lock_guard lock(mutex_);
    answers_[path] = value;
}

void FakeProps::DropConnection() {
    drop_ = true;
    for (int i = 0; i < 200 && drop_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<std::string> FakeProps::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool FakeProps::WaitForLines(std::size_t count, std::chrono::milliseconds timeout) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Lines().size() >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void FakeProps::Answer(int fd, const std::string& line) {
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    if (silent_ || !line.starts_with("get ")) {
        return;
    }
    std::string value;
    {
        std::lock_guard lock(mutex_);
        value = answers_[line.substr(4)];
    }
    value += "\r\n";
    send(fd, value.data(), value.size(), MSG_NOSIGNAL);
}

void FakeProps::Serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) {
            continue;
        }
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        ++connections_;
        std::string in;
        while (!stop_ && !drop_) {
            pollfd c{fd, POLLIN, 0};
            if (poll(&c, 1, 20) <= 0) {
                continue;
            }
            char buffer[4096];
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            in.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = in.find("\r\n")) != std::string::npos;) {
                Answer(fd, in.substr(0, end));
                in.erase(0, end + 2);
            }
        }
        close(fd);
        drop_ = false;
    }
}

FakeStream::FakeStream(std::uint16_t port) : port_(port) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

FakeStream::~FakeStream() {
    close(fd_);
}

void FakeStream::Send(const std::string& datagram) const {
    sockaddr_in a = Loopback(port_);
    sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

} // namespace fgtest

// fgfs's props server for the FlightGear target, in the fuzzer's own thread: a listener on
// 127.0.0.1 whose connection the target accepts between frames. It hands each whole line the
// gateway wrote to a check and sends whatever reply the input asks for. Connections end with a
// reset, so millions of runs leave no ports waiting out a close.
#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

class PropsStandIn {
public:
    // `listening` false: the port is held but nothing listens, as when fgfs is not running.
    explicit PropsStandIn(bool listening) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            (listening && ::listen(fd_, 16) != 0) ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();
        }
        port_ = ntohs(address.sin_port);
    }
    ~PropsStandIn() { ::close(fd_); }
    PropsStandIn(const PropsStandIn&) = delete;
    PropsStandIn& operator=(const PropsStandIn&) = delete;

    std::uint16_t port() const { return port_; }

    // Takes the newest connection (a reconnecting client leaves its old one) and hands every
    // whole line that came on it, without its CR LF, to `check`.
    template <typename Check> void Serve(Check&& check) {
        for (int fd; (fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            Reset();
            client_ = fd;
        }
        if (client_ < 0) {
            return;
        }
        char buffer[4096];
        for (ssize_t n; (n = ::recv(client_, buffer, sizeof buffer, 0)) > 0;) {
            in_.append(buffer, static_cast<std::size_t>(n));
        }
        for (std::size_t end; (end = in_.find("\r\n")) != std::string::npos;) {
            check(std::string_view(in_).substr(0, end));
            in_.erase(0, end + 2);
        }
    }

    void Reply(std::string_view text) {
        if (client_ >= 0) {
            std::string line = std::string(text) + "\r\n";
            ::send(client_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }

    // Ends the connection and any still waiting to be accepted.
    void Reset() {
        for (int fd; (fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            Abort(fd);
        }
        if (client_ >= 0) {
            Abort(client_);
        }
        client_ = -1;
        in_.clear();
    }

private:
    static void Abort(int fd) {
        linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(fd);
    }

    int fd_ = -1;
    std::uint16_t port_ = 0;
    int client_ = -1;
    std::string in_;
};

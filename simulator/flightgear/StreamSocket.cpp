#include "simulator/flightgear/StreamSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace simulator::flightgear {

namespace {

// A line of our protocol is well under 1 KiB; a datagram this size holds several.
constexpr std::size_t kDatagramBytes = 65536;

void SplitLines(std::string_view data, std::vector<std::string>& lines) {
    while (!data.empty()) {
        std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            lines.emplace_back(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        data.remove_prefix(end + 1);
    }
}

} // namespace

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
    return true;
}

std::vector<std::string> StreamSocket::TakeLines() {
    std::vector<std::string> lines;
    if (fd_ < 0) {
        return lines;
    }
    std::string buffer(kDatagramBytes, '\0');
    for (;;) {
        ssize_t n = recv(fd_, buffer.data(), buffer.size(), 0);
        if (n <= 0) {
            break;
        }
        SplitLines(std::string_view(buffer.data(), static_cast<std::size_t>(n)), lines);
    }
    return lines;
}

} // namespace simulator::flightgear

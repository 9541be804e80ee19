#include "tests/platform/FullListener.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace simconnect_test {

FullListener::FullListener() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listen_, 0);
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    while (fillers_.size() < 8 && !filled_) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers_.push_back(fd);
        pollfd p{fd, POLLOUT, 0};
        filled_ = ::poll(&p, 1, 200) == 0;
    }
}

FullListener::~FullListener() {
    for (int fd : fillers_) {
        ::close(fd);
    }
    ::close(listen_);
}

std::size_t ConnectsAwaitingAnswer(std::uint16_t port) {
    constexpr const char* kSynSent = "02";
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line); // the column names
    std::size_t count = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const std::size_t colon = remote.find(':');
        if (colon != std::string::npos && state == kSynSent &&
            std::stoul(remote.substr(colon + 1), nullptr, 16) == port) {
            ++count;
        }
    }
    return count;
}

} // namespace simconnect_test

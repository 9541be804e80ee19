/*
 * Owns one non-blocking UDP socket for both directions. Open must succeed first: until then Send
 * does nothing and Receive returns an empty list. Open also remembers X-Plane's address, which
 * Send aims at and Receive compares each sender with.
 */
#include "simulator/xplane/XPlaneSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace simulator::xplane {

namespace {

// X-Plane keeps its packets well under the usual 1500-byte path; anything longer is cut here
// and then refused as not whole.
constexpr std::size_t kDatagramBytes = 2048;

sockaddr_in Address(std::uint32_t ipv4, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(ipv4);
    return a;
}

} // namespace

XPlaneSocket::~XPlaneSocket() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool XPlaneSocket::Open(const XPlaneAddress& xplane, std::string& error) {
    xplane_ = xplane;
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Port 0 lets the system choose a free port, which getsockname then reads back for port().
    sockaddr_in own = Address(xplane.loopback ? INADDR_LOOPBACK : INADDR_ANY, 0);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
        error = std::strerror(errno);
        close(fd_);
        // With fd_ back at -1 the destructor does not close the same descriptor twice.
        fd_ = -1;
        return false;
    }
    socklen_t length = sizeof own;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&own), &length);
    port_ = ntohs(own.sin_port);
    return true;
}

void XPlaneSocket::Send(const Bytes& packet) const {
    if (fd_ < 0 || packet.empty()) {
        return;
    }
    sockaddr_in to = Address(xplane_.ipv4, xplane_.port);
    // The result is ignored, so a failed send looks to the caller like a lost datagram.
    sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

std::vector<std::string> XPlaneSocket::Receive() {
    std::vector<std::string> packets;
    if (fd_ < 0) {
        return packets;
    }
    std::string buffer(kDatagramBytes, '\0');
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        // MSG_TRUNC makes n the datagram's real length even when it exceeds the buffer, so an
        // oversized one can be recognised below and dropped.
        ssize_t n = recvfrom(fd_, buffer.data(), buffer.size(), MSG_TRUNC,
                             reinterpret_cast<sockaddr*>(&from), &length);
        // An empty queue ends the loop here, since the socket does not block; any other error ends
        // it too. A datagram of zero bytes gives n of 0 and is kept as an empty string.
        if (n < 0) {
            break;
        }
        if (ntohl(from.sin_addr.s_addr) != xplane_.ipv4 ||
            static_cast<std::size_t>(n) > buffer.size()) {
            continue;
        }
        packets.emplace_back(buffer.data(), static_cast<std::size_t>(n));
    }
    return packets;
}

} // namespace simulator::xplane

#include "tests/support/LoopbackListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vrektest {

LoopbackListener ListenOnLoopback(int backlog, int receiveBuffer) {
    LoopbackListener l;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && receiveBuffer > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1: %s\n", std::strerror(errno));
        std::abort();
    }
    l.fd = fd;
    l.port = ntohs(address.sin_port);
    return l;
}

std::uint16_t UnusedLoopbackPort() {
    const LoopbackListener listener = ListenOnLoopback();
    ::close(static_cast<int>(listener.fd));
    return listener.port;
}

bool WaitReadable(TestSocket socket, int ms) {
    pollfd p{static_cast<int>(socket), POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

TestSocket AcceptClient(TestSocket listener) {
    const int client = ::accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) {
        int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return client;
}

std::ptrdiff_t ReceiveNow(TestSocket socket, std::uint8_t* into, std::size_t size) {
    const ssize_t n = ::recv(static_cast<int>(socket), into, size, MSG_DONTWAIT);
    if (n < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : -2;
    }
    return n;
}

std::ptrdiff_t SendSome(TestSocket socket, const std::uint8_t* data, std::size_t size) {
    return ::send(static_cast<int>(socket), data, size, MSG_NOSIGNAL);
}

void CloseSocket(TestSocket socket, bool reset) {
    if (reset) {
        linger hard{1, 0};
        ::setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    ::close(static_cast<int>(socket));
}

} // namespace vrektest

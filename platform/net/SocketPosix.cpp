/*
 * Implements the bounded socket calls on BSD sockets. ConnectWithin resolves the host, starts a
 * non-blocking connect and waits for its outcome in slices; the socket it returns then serves
 * ReadSome and WriteSome, which report an empty or full buffer instead of waiting. Interrupted
 * calls are repeated, so a signal is not taken for a broken connection.
 */
#include "platform/net/Socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

namespace {

// With one descriptor the result is 1 when it is ready, 0 on timeout and -1 on failure, which are
// the answers WaitInSlices expects from its poll.
int PollFor(int fd, short events, std::chrono::milliseconds timeout) {
    pollfd p{fd, events, 0};
    int r = 0;
    do {
        r = ::poll(&p, 1, static_cast<int>(timeout.count()));
    } while (r < 0 && errno == EINTR);
    return r;
}

bool ResolveIPv4(const std::string& host, std::uint16_t port, sockaddr_in& out) {
    addrinfo hints{};
    // Limiting the lookup to IPv4 is what makes the cast to sockaddr_in below valid. The first
    // address found is used.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    out = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    out.sin_port = htons(port);
    ::freeaddrinfo(found);
    return true;
}

// Waits for the connect in slices, so a raised stop flag ends the wait within one of them.
bool AwaitConnected(int fd, std::chrono::milliseconds timeout, StopFlag stop) {
    // A 50 ms timeout is polled as roughly 20, 20 and 10 ms.
    return WaitInSlices(timeout, stop, [fd](std::chrono::milliseconds slice) {
        return PollFor(fd, POLLOUT, slice);
    });
}

bool FinishConnect(int fd, int connectResult, std::chrono::milliseconds timeout, StopFlag stop) {
    if (connectResult == 0) {
        return true;
    }
    // errno must still be the one connect left, so no other call may come between connect and this
    // test.
    if (errno != EINPROGRESS || !AwaitConnected(fd, timeout, stop)) {
        return false;
    }
    // Becoming writable only says the attempt has ended; a refused connection wakes the poll too.
    // SO_ERROR holds the actual outcome.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

} // namespace

Socket ConnectWithin(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                     StopFlag stop) {
    sockaddr_in address{};
    // The flag is tested first, so a raised one skips the name lookup.
    if (Raised(stop) || !ResolveIPv4(host, port, address)) {
        return kNoSocket;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return kNoSocket;
    }
    int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (!FinishConnect(fd, r, timeout, stop)) {
        ::close(fd);
        return kNoSocket;
    }
    // Every packet goes out in one write, so waiting to coalesce them only delays the
    // simulator's reaction (a hot-key placement, for one).
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// n is set only with Data. `into` must have room: a read of zero bytes may return 0, which counts
// as the end of the stream here.
ReadResult ReadSome(Socket socket, std::span<std::uint8_t> into, std::size_t& n) {
    for (;;) {
        ssize_t r = ::recv(static_cast<int>(socket), into.data(), into.size(), MSG_DONTWAIT);
        if (r > 0) {
            n = static_cast<std::size_t>(r);
            return ReadResult::Data;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return ReadResult::Nothing;
        }
        return ReadResult::Closed;
    }
}

// A peer's close also makes the socket readable, and the ReadSome that follows then tells it apart
// from data.
bool WaitReadable(Socket socket, std::chrono::milliseconds timeout) {
    return PollFor(static_cast<int>(socket), POLLIN, timeout) == 1;
}

WriteResult WriteSome(Socket socket, const std::uint8_t* data, std::size_t size, std::size_t& n) {
    for (;;) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE,
        // which would end the process by default. The count may be less than size, leaving the
        // rest to the caller.
        const ssize_t r = ::send(static_cast<int>(socket), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            n = static_cast<std::size_t>(r);
            return WriteResult::Some;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return WriteResult::Full;
        }
        return WriteResult::Broken;
    }
}

// The descriptor stays taken until CloseSocket, so its number cannot pass to another file while a
// thread still uses it.
void ShutDown(Socket socket) {
    ::shutdown(static_cast<int>(socket), SHUT_RDWR);
}

void CloseSocket(Socket socket) {
    ::close(static_cast<int>(socket));
}

} // namespace platform::net

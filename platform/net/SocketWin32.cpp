#include "platform/net/Socket.h"

#include <algorithm>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace platform::net {

namespace {

SOCKET AsSocket(Socket socket) {
    return static_cast<SOCKET>(socket);
}

// Winsock is started once for the process and left running to its end, as a program with a
// socket open until it quits needs.
bool StartWinsock() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

int PollFor(SOCKET socket, short events, std::chrono::milliseconds timeout) {
    WSAPOLLFD p{socket, events, 0};
    return WSAPoll(&p, 1, static_cast<INT>(timeout.count()));
}

bool ResolveIPv4(const std::string& host, std::uint16_t port, sockaddr_in& out) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    out = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    out.sin_port = htons(port);
    freeaddrinfo(found);
    return true;
}

// Waits for the connect in slices, so a raised stop flag ends the wait within one of them. A
// refused connect shows as an error event, not as writable.
bool AwaitConnected(SOCKET socket, std::chrono::milliseconds timeout, StopFlag stop) {
    return WaitInSlices(timeout, stop, [socket](std::chrono::milliseconds slice) {
        return PollFor(socket, POLLWRNORM, slice);
    });
}

bool FinishConnect(SOCKET socket, int connectResult, std::chrono::milliseconds timeout,
                   StopFlag stop) {
    if (connectResult == 0) {
        return true;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK || !AwaitConnected(socket, timeout, stop)) {
        return false;
    }
    int error = 0;
    int length = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) ==
               0 &&
           error == 0;
}

// Not inherited by the programs this one starts (a help page in the browser, for one), as
// SOCK_CLOEXEC keeps it on POSIX.
SOCKET NewStreamSocket() {
    const SOCKET socket =
        WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    u_long nonBlocking = 1;
    if (socket != INVALID_SOCKET && ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) {
        closesocket(socket);
        return INVALID_SOCKET;
    }
    return socket;
}

} // namespace

Socket ConnectWithin(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                     StopFlag stop) {
    sockaddr_in address{};
    if (Raised(stop) || !StartWinsock() || !ResolveIPv4(host, port, address)) {
        return kNoSocket;
    }
    const SOCKET socket = NewStreamSocket();
    if (socket == INVALID_SOCKET) {
        return kNoSocket;
    }
    const int r = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (!FinishConnect(socket, r, timeout, stop)) {
        closesocket(socket);
        return kNoSocket;
    }
    // Every packet goes out in one write, so waiting to coalesce them only delays the
    // simulator's reaction (a hot-key placement, for one).
    BOOL one = TRUE;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
    return static_cast<Socket>(socket);
}

ReadResult ReadSome(Socket socket, std::span<std::uint8_t> into, std::size_t& n) {
    const int size = static_cast<int>(std::min<std::size_t>(into.size(), INT_MAX));
    const int r = recv(AsSocket(socket), reinterpret_cast<char*>(into.data()), size, 0);
    if (r > 0) {
        n = static_cast<std::size_t>(r);
        return ReadResult::Data;
    }
    if (r == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
        return ReadResult::Nothing;
    }
    return ReadResult::Closed;
}

bool WaitReadable(Socket socket, std::chrono::milliseconds timeout) {
    return PollFor(AsSocket(socket), POLLRDNORM, timeout) == 1;
}

// Winsock raises no signal on a closed peer; the socket is non-blocking, so send never waits.
WriteResult WriteSome(Socket socket, const std::uint8_t* data, std::size_t size, std::size_t& n) {
    const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    const int r = send(AsSocket(socket), reinterpret_cast<const char*>(data), length, 0);
    if (r > 0) {
        n = static_cast<std::size_t>(r);
        return WriteResult::Some;
    }
    if (r == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
        return WriteResult::Full;
    }
    return WriteResult::Broken;
}

void ShutDown(Socket socket) {
    shutdown(AsSocket(socket), SD_BOTH);
}

void CloseSocket(Socket socket) {
    closesocket(AsSocket(socket));
}

} // namespace platform::net

#include "tests/support/LoopbackListener.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace vrektest {

namespace {

SOCKET AsSocket(TestSocket socket) {
    return static_cast<SOCKET>(socket);
}

void StartWinsock() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) {
        std::fprintf(stderr, "cannot start Winsock\n");
        std::abort();
    }
}

} // namespace

LoopbackListener ListenOnLoopback(int backlog, int receiveBuffer) {
    StartWinsock();
    LoopbackListener l;
    const SOCKET socket =
        WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket != INVALID_SOCKET && receiveBuffer > 0) {
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBuffer),
                   sizeof receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (socket == INVALID_SOCKET ||
        bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(socket, backlog) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1: error %d\n", WSAGetLastError());
        std::abort();
    }
    l.fd = static_cast<TestSocket>(socket);
    l.port = ntohs(address.sin_port);
    return l;
}

std::uint16_t UnusedLoopbackPort() {
    const LoopbackListener listener = ListenOnLoopback();
    closesocket(AsSocket(listener.fd));
    return listener.port;
}

bool WaitReadable(TestSocket socket, int ms) {
    WSAPOLLFD p{AsSocket(socket), POLLRDNORM, 0};
    return WSAPoll(&p, 1, ms) == 1;
}

TestSocket AcceptClient(TestSocket listener) {
    const SOCKET client = accept(AsSocket(listener), nullptr, nullptr);
    if (client == INVALID_SOCKET) {
        return -1;
    }
    BOOL one = TRUE;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
    return static_cast<TestSocket>(client);
}

// Winsock has no per-call "do not wait": a read is made only when a poll says one is there.
std::ptrdiff_t ReceiveNow(TestSocket socket, std::uint8_t* into, std::size_t size) {
    if (!WaitReadable(socket, 0)) {
        return -1;
    }
    const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    const int n = recv(AsSocket(socket), reinterpret_cast<char*>(into), length, 0);
    return n == SOCKET_ERROR ? -2 : n;
}

std::ptrdiff_t SendSome(TestSocket socket, const std::uint8_t* data, std::size_t size) {
    const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    return send(AsSocket(socket), reinterpret_cast<const char*>(data), length, 0);
}

void CloseSocket(TestSocket socket, bool reset) {
    if (reset) {
        linger hard{1, 0};
        setsockopt(AsSocket(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard),
                   sizeof hard);
    }
    closesocket(AsSocket(socket));
}

} // namespace vrektest

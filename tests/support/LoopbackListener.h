// A TCP socket listening on 127.0.0.1 at a port the system picks: the start of every stand-in
// server a test runs, and the few socket calls a stand-in server that also runs under Wine makes.
// A test program that cannot listen on loopback can test nothing over sockets, so it ends with a
// message instead of going on without a server.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vrektest {

// A descriptor on POSIX, a SOCKET on Windows.
using TestSocket = std::intptr_t;

struct LoopbackListener {
    TestSocket fd = -1;
    std::uint16_t port = 0;
};

// `receiveBuffer` above 0 is set before listening, so every accepted client inherits it.
LoopbackListener ListenOnLoopback(int backlog = 8, int receiveBuffer = 0);

// A port on 127.0.0.1 that nothing listened on a moment ago.
std::uint16_t UnusedLoopbackPort();

// True when the socket has something to read (or has ended) within `ms` milliseconds.
bool WaitReadable(TestSocket socket, int ms);

// The next client of the listener with Nagle's delay off, or -1.
TestSocket AcceptClient(TestSocket listener);

// What is there to read without waiting: the count, 0 at the end of the stream, -1 when nothing
// has arrived yet, -2 on a failure.
std::ptrdiff_t ReceiveNow(TestSocket socket, std::uint8_t* into, std::size_t size);

// One write, waiting for room; the count, or at most 0 once the peer has gone (no signal).
std::ptrdiff_t SendSome(TestSocket socket, const std::uint8_t* data, std::size_t size);

// Closes the socket, with a reset instead of an orderly end when `reset`.
void CloseSocket(TestSocket socket, bool reset = false);

} // namespace vrektest

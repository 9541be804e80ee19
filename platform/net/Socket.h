// The few socket operations the client library needs, each bounded in time so no call can hang
// on a peer that stopped answering; the same on every platform (BSD sockets or Winsock).
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform::net {

// A connected socket: a descriptor on POSIX, a SOCKET on Windows.
using Socket = std::intptr_t;
inline constexpr Socket kNoSocket = -1;

// A flag the caller owns, or null for none: a wait that watches it gives up once it is raised.
using StopFlag = const std::atomic<bool>*;

inline bool Raised(StopFlag stop) {
    return stop != nullptr && stop->load();
}

// The longest a wait that watches a stop flag goes without looking at it.
inline constexpr std::chrono::milliseconds kStopSlice{20};

// Polls in slices of at most kStopSlice until `poll` answers or the timeout runs out, so a raised
// stop flag ends the wait within one slice. `poll(slice)` returns 0 for nothing yet, 1 for ready
// and anything else for a failure; the wait is true only for ready.
template <typename Poll>
bool WaitInSlices(std::chrono::milliseconds timeout, StopFlag stop, Poll poll) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero() || Raised(stop)) {
            return false;
        }
        const int r = poll(std::min(left, kStopSlice));
        if (r != 0) {
            return r == 1;
        }
    }
}

// A non-blocking TCP socket connected to host:port (IPv4) with Nagle's delay off, or kNoSocket
// when that did not succeed within the timeout or the stop flag was raised first.
Socket ConnectWithin(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                     StopFlag stop);

enum class ReadResult { Data, Nothing, Closed };

// Reads what has arrived without waiting: Data with the count in n, Nothing when no byte is
// there, Closed on end of stream or any error.
ReadResult ReadSome(Socket socket, std::span<std::uint8_t> into, std::size_t& n);

// Waits until the socket has something to read (or has closed); false on timeout.
bool WaitReadable(Socket socket, std::chrono::milliseconds timeout);

enum class WriteResult { Some, Full, Broken };

// One write of what the socket takes now, the count in n; never waits and never raises a signal.
WriteResult WriteSome(Socket socket, const std::uint8_t* data, std::size_t size, std::size_t& n);

// Ends both directions while the socket stays open: the peer sees the end of the stream.
void ShutDown(Socket socket);

void CloseSocket(Socket socket);

} // namespace platform::net

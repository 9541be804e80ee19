// The few socket operations a connection needs, each bounded in time so no call of the
// library can hang on a peer that stopped answering.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace simconnect {

// A flag the caller owns, or null for none: a wait that watches it gives up once it is raised.
using StopFlag = const std::atomic<bool>*;

inline bool Raised(StopFlag stop) {
    return stop != nullptr && stop->load();
}

// The longest a wait that watches a stop flag goes without looking at it.
inline constexpr std::chrono::milliseconds kStopSlice{20};

// A non-blocking TCP socket connected to host:port (IPv4), or -1 when that did not succeed
// within the timeout or the stop flag was raised first.
int ConnectWithin(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                  StopFlag stop);

enum class ReadResult { Data, Nothing, Closed };

// Reads what has arrived without waiting: Data with the count in n, Nothing when no byte is
// there, Closed on end of stream or any error.
ReadResult ReadSome(int fd, std::span<std::uint8_t> into, std::size_t& n);

// Waits until the socket has something to read (or has closed); false on timeout.
bool WaitReadable(int fd, std::chrono::milliseconds timeout);

} // namespace simconnect

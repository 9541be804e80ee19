// A server's stream handed to the client's connection in pieces of one size, as the client-side
// fuzz targets feed it: each piece is followed by a dispatch, and once the stream has ended the
// connection dispatches until it reports the end.
#pragma once

#include "platform/simconnect/Connection.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// False when no socket pair could be made.
inline bool FeedInPieces(const std::uint8_t* data, std::size_t size, std::size_t piece,
                         DispatchProc proc, void* context) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        return false;
    }
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    simconnect::Connection connection(fds[0]);
    for (std::size_t at = 0; at < size;) {
        ssize_t n = ::send(fds[1], data + at, std::min(piece, size - at), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN) {
            break; // the client has ended a broken stream
        }
        at += n > 0 ? static_cast<std::size_t>(n) : 0;
        connection.Dispatch(proc, context);
    }
    ::close(fds[1]);
    while (SUCCEEDED(connection.Dispatch(proc, context))) {
    }
    return true;
}

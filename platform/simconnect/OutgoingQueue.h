// The packets a connection has accepted and the socket has not taken yet. A send never waits
// for the server: it appends the packet and writes what the socket takes at once; later sends
// and each dispatch write the rest, in order, so the bytes on the wire are those of one
// blocking write after another.
#pragma once

#include "platform/net/Socket.h"
#include "platform/simconnect/ClientPackets.h"

#include <chrono>
#include <cstddef>
#include <deque>

namespace simconnect {

class OutgoingQueue {
public:
    using Clock = std::chrono::steady_clock;

    enum class State { Drained, Waiting, Broken };

    // `limit`: the most bytes held; `stall`: how long the socket may take nothing while bytes
    // wait before the server counts as stopped.
    OutgoingQueue(std::size_t limit, std::chrono::milliseconds stall)
        : limit_(limit), stall_(stall) {}

    // Takes the packet; false (and nothing taken) when it would carry the queue past its limit.
    bool Push(Packet packet, Clock::time_point now);
    // Writes what the socket takes now without waiting. Broken on a socket error, or when
    // bytes have waited with no progress for the stall time: the stream cannot go on whole.
    State Flush(platform::net::Socket fd, Clock::time_point now);

    std::size_t Bytes() const { return bytes_; }

private:
    std::size_t limit_;
    std::chrono::milliseconds stall_;
    std::deque<Packet> packets_;
    std::size_t frontWritten_ = 0; // of the front packet
    std::size_t bytes_ = 0;        // still to write, over all packets
    Clock::time_point progressAt_{};
};

} // namespace simconnect

#include "platform/simconnect/OutgoingQueue.h"

#include <cerrno>
#include <sys/socket.h>

namespace simconnect {

namespace {

enum class WriteResult { Some, Full, Broken };

// One write of what the socket takes now; never waits and never raises SIGPIPE.
WriteResult WriteSome(int fd, const std::uint8_t* data, std::size_t size, std::size_t& n) {
    for (;;) {
        const ssize_t r = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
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

} // namespace

bool OutgoingQueue::Push(Packet packet, Clock::time_point now) {
    if (packet.size() > limit_ - bytes_) {
        return false;
    }
    if (packets_.empty()) {
        progressAt_ = now; // the stall is counted from when bytes begin to wait
    }
    bytes_ += packet.size();
    packets_.push_back(std::move(packet));
    return true;
}

OutgoingQueue::State OutgoingQueue::Flush(int fd, Clock::time_point now) {
    while (!packets_.empty()) {
        const Packet& front = packets_.front();
        std::size_t n = 0;
        switch (WriteSome(fd, front.data() + frontWritten_, front.size() - frontWritten_, n)) {
        case WriteResult::Some:
            progressAt_ = now;
            bytes_ -= n;
            frontWritten_ += n;
            if (frontWritten_ == front.size()) {
                packets_.pop_front();
                frontWritten_ = 0;
            }
            break;
        case WriteResult::Full:
            return now - progressAt_ >= stall_ ? State::Broken : State::Waiting;
        case WriteResult::Broken:
            return State::Broken;
        }
    }
    return State::Drained;
}

} // namespace simconnect

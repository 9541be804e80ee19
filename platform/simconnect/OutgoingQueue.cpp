#include "platform/simconnect/OutgoingQueue.h"

namespace simconnect {

using platform::net::WriteResult;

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

OutgoingQueue::State OutgoingQueue::Flush(platform::net::Socket fd, Clock::time_point now) {
    while (!packets_.empty()) {
        const Packet& front = packets_.front();
        std::size_t n = 0;
        switch (platform::net::WriteSome(fd, front.data() + frontWritten_,
                                         front.size() - frontWritten_, n)) {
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

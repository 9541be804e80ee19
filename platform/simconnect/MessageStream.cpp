#include "platform/simconnect/MessageStream.h"

#include "platform/simconnect/protocol/Protocol.h"

namespace simconnect {

void MessageStream::Append(std::span<const std::uint8_t> bytes) {
    // Drop what was handed out before growing, so the buffer holds at most one partial
    // message plus the new bytes.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

MessageStream::Status MessageStream::Next(std::span<const std::uint8_t>& message) {
    if (broken_) {
        return Status::Broken;
    }
    std::size_t available = buffer_.size() - start_;
    if (available < 4) {
        return Status::NeedMore;
    }
    std::uint32_t size = wire::PeekU32(buffer_.data() + start_);
    if (size < wire::kServerHeaderSize || size > wire::kMaxServerMessage) {
        broken_ = true;
        return Status::Broken;
    }
    if (available < size) {
        return Status::NeedMore;
    }
    message = std::span<const std::uint8_t>(buffer_.data() + start_, size);
    start_ += size;
    return Status::Message;
}

} // namespace simconnect

#include "platform/simconnect/protocol/PacketFramer.h"

namespace wire {

void PacketFramer::Append(std::span<const std::uint8_t> bytes) {
    // Drop what was handed out before growing, so the buffer holds at most one partial packet
    // plus the new bytes.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

PacketFramer::Status PacketFramer::Next(std::span<const std::uint8_t>& packet) {
    if (broken_) {
        return Status::Broken;
    }
    const std::size_t available = buffer_.size() - start_;
    if (available < 4) {
        return Status::NeedMore;
    }
    const std::uint32_t size = PeekU32(buffer_.data() + start_);
    if (size < bounds_.least || size > bounds_.most) {
        broken_ = true;
        return Status::Broken;
    }
    if (available < size) {
        return Status::NeedMore;
    }
    packet = std::span<const std::uint8_t>(buffer_.data() + start_, size);
    start_ += size;
    return Status::Packet;
}

std::span<const std::uint8_t> PacketFramer::Unread() const {
    return std::span<const std::uint8_t>(buffer_).subspan(start_);
}

std::uint32_t RefusedSendId(std::span<const std::uint8_t> unread) {
    if (unread.size() < kClientHeaderSize || PeekU32(unread.data()) < kClientHeaderSize) {
        return 0;
    }
    return PeekU32(unread.data() + 12);
}

} // namespace wire

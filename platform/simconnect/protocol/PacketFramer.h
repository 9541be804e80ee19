// Cuts a byte stream into whole packets by the size field each starts with, for both ends of
// the wire. Bytes may arrive in any pieces: a packet split over several reads, or many in one.
// No I/O: the owner feeds what it read and takes whole packets out.
#pragma once

#include "platform/simconnect/protocol/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wire {

// The packet sizes one end takes from the other; a size field outside them breaks the stream.
struct SizeBounds {
    std::uint32_t least;
    std::uint32_t most;
};

// What a server takes from a client, and what a client takes from a server.
constexpr SizeBounds kClientPacketBounds{kClientHeaderSize, kMaxClientPacket};
constexpr SizeBounds kServerMessageBounds{kServerHeaderSize, kMaxServerMessage};

class PacketFramer {
public:
    enum class Status { Packet, NeedMore, Broken };

    explicit PacketFramer(SizeBounds bounds) : bounds_(bounds) {}

    void Append(std::span<const std::uint8_t> bytes);
    // The next whole packet, valid until the next Append. Broken as soon as a size field has
    // arrived that lies outside the bounds; it stays broken.
    Status Next(std::span<const std::uint8_t>& packet);
    // The bytes not handed out yet; once broken, they begin with the packet that broke it.
    std::span<const std::uint8_t> Unread() const;

private:
    SizeBounds bounds_;
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

// The send id of a client packet refused for its size, when the whole 16-byte header it
// claims has arrived; 0 otherwise (a size below the header has no send id to trust).
std::uint32_t RefusedSendId(std::span<const std::uint8_t> unread);

} // namespace wire

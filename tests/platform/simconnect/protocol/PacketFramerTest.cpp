// The framer of both ends, fed in process: whole packets out of bytes split, merged, cut short
// or announcing a size outside the end's bounds.
#include "platform/simconnect/protocol/PacketFramer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Status = wire::PacketFramer::Status;

// Lowest byte first, as on the wire: 300 becomes 2C 01 00 00.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// A packet stating `size`, with `fill` after the size field and a send id at offset 12 when
// it is long enough to have one.
Bytes Packet(std::uint32_t size, std::uint8_t fill, std::uint32_t sendId = 0) {
    Bytes out;
    PutU32(out, size);
    // A stated size below 4 still yields a whole size field, so Packet(0, 0) is four zero bytes.
    // That lets a case announce a size smaller than the field itself.
    out.resize(size < 4 ? 4 : size, fill);
    // Overwrites the fill at offsets 12 to 15, so a packet made without a send id has zeros there.
    if (size >= 16) {
        for (int i = 0; i < 4; ++i) {
            out[12 + i] = static_cast<std::uint8_t>(sendId >> (8 * i));
        }
    }
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// n must not exceed the number of bytes.
Bytes Head(const Bytes& bytes, std::size_t n) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

// The bytes cut into pieces at the given offsets.
std::vector<Bytes> Cut(const Bytes& bytes, std::initializer_list<std::size_t> at) {
    std::vector<Bytes> pieces;
    std::size_t from = 0;
    // The offsets must ascend and stay within the bytes. Each one ends a piece and the rest forms
    // the last: 300 bytes cut at 4, 100 and 299 give pieces of 4, 96, 199 and 1.
    for (std::size_t to : at) {
        pieces.emplace_back(bytes.begin() + from, bytes.begin() + to);
        from = to;
    }
    pieces.emplace_back(bytes.begin() + from, bytes.end());
    return pieces;
}

std::vector<Bytes> OneByteAtATime(const Bytes& bytes) {
    std::vector<Bytes> pieces;
    for (std::uint8_t b : bytes) {
        pieces.push_back({b});
    }
    return pieces;
}

// The bounds decide which end of the connection the framer plays, so the same 12-byte packet can
// be good in one case and broken in another.
struct Case {
    std::string name;
    wire::SizeBounds bounds;
    std::vector<Bytes> pieces;
    std::vector<Bytes> packets; // what comes out, in order
    Status last;                // what Next says once they are out
};

// Feeds each piece and takes every packet out before the next, as both ends do.
std::vector<Bytes> Feed(wire::PacketFramer& framer, const std::vector<Bytes>& pieces,
                        Status& last) {
    std::vector<Bytes> out;
    // With no pieces at all Next is not called, and this is the status reported.
    last = Status::NeedMore;
    for (const Bytes& piece : pieces) {
        framer.Append(piece);
        std::span<const std::uint8_t> packet;
        // Packets are copied because Next hands out only a view. Feeding goes on after Broken,
        // which is how a case can show that good bytes do not repair the stream.
        while ((last = framer.Next(packet)) == Status::Packet) {
            out.emplace_back(packet.begin(), packet.end());
        }
    }
    return out;
}

const auto kClient = wire::kClientPacketBounds;
const auto kServer = wire::kServerMessageBounds;

// The three packets differ in size and fill, so a mixed-up order or a wrong boundary shows in the
// comparison. Together a and b take 20 + 16 = 36 bytes, so the cut at 39 falls three bytes into
// the size field of c.
std::vector<Case> Cases() {
    const Bytes a = Packet(20, 0xA1);
    const Bytes b = Packet(16, 0xB2);
    const Bytes c = Packet(300, 0xC3);
    const Bytes both = Join({a, b});
    return {
        {"whole packet in one piece", kClient, {a}, {a}, Status::NeedMore},
        {"split inside the size field", kClient, Cut(a, {2}), {a}, Status::NeedMore},
        {"split inside the body", kClient, Cut(c, {4, 100, 299}), {c}, Status::NeedMore},
        {"one byte at a time", kClient, OneByteAtATime(both), {a, b}, Status::NeedMore},
        {"merged in one piece", kClient, {Join({a, b, c})}, {a, b, c}, Status::NeedMore},
        {"merged with the start of the next",
         kClient,
         Cut(Join({a, b, c}), {39}),
         {a, b, c},
         Status::NeedMore},
        {"short: only part of the size field", kClient, {Bytes{16, 0, 0}}, {}, Status::NeedMore},
        {"short: size field without the body",
         kClient,
         {Head(a, a.size() - 1)},
         {},
         Status::NeedMore},
        {"nothing at all", kClient, {}, {}, Status::NeedMore},
        {"client: smallest and largest sizes taken",
         kClient,
         {Join({b, Packet(wire::kMaxClientPacket, 0x11)})},
         {b, Packet(wire::kMaxClientPacket, 0x11)},
         Status::NeedMore},
        {"client: below the 16-byte header", kClient, {Packet(15, 0x22)}, {}, Status::Broken},
        {"client: a server's 12-byte message", kClient, {Packet(12, 0x22)}, {}, Status::Broken},
        {"client: zero size", kClient, {Packet(0, 0)}, {}, Status::Broken},
        {"client: over 64 KiB, broken before the body arrives",
         kClient,
         {Head(Packet(wire::kMaxClientPacket + 1, 0x33), 4)},
         {},
         Status::Broken},
        {"server: 12-byte header and 1 MiB taken",
         kServer,
         {Join({Packet(12, 0x44), Packet(wire::kMaxServerMessage, 0x55)})},
         {Packet(12, 0x44), Packet(wire::kMaxServerMessage, 0x55)},
         Status::NeedMore},
        {"server: below the 12-byte header", kServer, {Packet(11, 0x66)}, {}, Status::Broken},
        {"server: over 1 MiB",
         kServer,
         {Packet(wire::kMaxServerMessage + 1, 0x77)},
         {},
         Status::Broken},
        {"good packets before a broken size are handed out",
         kClient,
         {Join({a, b, Packet(8, 0x88), c})},
         {a, b},
         Status::Broken},
        {"broken stays broken when good bytes follow",
         kClient,
         {Packet(9, 0x99), a, b},
         {},
         Status::Broken},
    };
}

TEST(PacketFramer, CutsStreamsIntoWholePacketsWithinTheBounds) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a new framer, since one that has met a bad size stays broken.
        wire::PacketFramer framer(c.bounds);
        Status last;
        // Feed has to run before the next check, as it is what sets last.
        EXPECT_EQ(Feed(framer, c.pieces, last), c.packets);
        EXPECT_EQ(last, c.last);
    }
}

TEST(PacketFramer, BrokenStreamKeepsTheOffendingPacketUnread) {
    const Bytes good = Packet(16, 0x01);
    const Bytes bad = Packet(wire::kMaxClientPacket + 1, 0x02, 77);
    // The good packet is followed by the first 20 bytes of an oversize one: its 16-byte header and
    // 4 bytes of body. The stated size alone is enough to break the stream.
    const Bytes bytes = Join({good, Head(bad, 20)});
    wire::PacketFramer framer(wire::kClientPacketBounds);
    Status last;
    Feed(framer, {bytes}, last);
    ASSERT_EQ(last, Status::Broken);
    const auto unread = framer.Unread();
    // The good packet is gone from the buffer, and what remains begins at the bad packet's size
    // field, so its header can still be read.
    EXPECT_EQ(Bytes(unread.begin(), unread.end()), Head(bad, 20));
}

TEST(PacketFramer, RefusedSendIdOnlyFromAWholeHeader) {
    // Only its first bytes are used. The send id 42 sits at offsets 12 to 15, so 16 bytes are
    // needed before it can be read.
    const Bytes oversize = Packet(wire::kMaxClientPacket + 1, 0, 42);
    struct RefusedCase {
        std::string name;
        Bytes unread;
        // Zero stands for no send id to report.
        std::uint32_t sendId;
    } cases[] = {
        {"oversize with its header", Head(oversize, 16), 42},
        {"oversize, header not yet whole", Head(oversize, 15), 0},
        {"undersize: what follows is no header", Join({Packet(8, 0, 0), Packet(16, 0x5A, 9)}), 0},
        {"only the size field", Head(oversize, 4), 0},
        {"nothing", {}, 0},
    };
    // In the undersize case offset 12 lies inside the second packet, 4 bytes past its start.
    // Reading a send id there would give the fill, 0x5A5A5A5A, so the answer must be 0.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wire::RefusedSendId(c.unread), c.sendId);
    }
}

} // namespace

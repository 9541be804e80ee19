/*
 * Turns requests into fixed-size datagrams and replies back into index and value pairs, with no
 * state between calls. Each encoder takes a zeroed packet with its tag from Packet and writes its
 * fields at fixed offsets through the Put helpers, which do no bounds checks. Text is therefore
 * measured by the encoder before it is copied.
 */
#include "simulator/xplane/Packets.h"

#include <bit>
#include <cstring>

namespace simulator::xplane {

namespace {

constexpr std::size_t kHeaderBytes = 5;
constexpr std::size_t kPairBytes = 8;
constexpr std::size_t kAirportBytes = 8;

// Little-endian on the wire whatever this machine is.
void PutU32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void PutU64(Bytes& out, std::size_t at, std::uint64_t v) {
    for (std::size_t i = 0; i < 8; ++i) {
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void PutI32(Bytes& out, std::size_t at, std::int32_t v) {
    PutU32(out, at, static_cast<std::uint32_t>(v));
}

void PutF32(Bytes& out, std::size_t at, float v) {
    PutU32(out, at, std::bit_cast<std::uint32_t>(v));
}

void PutF64(Bytes& out, std::size_t at, double v) {
    PutU64(out, at, std::bit_cast<std::uint64_t>(v));
}

// The rest of the field stays zero, so the text always ends inside it.
void PutText(Bytes& out, std::size_t at, std::string_view text) {
    // The caller must have checked that the text is shorter than its field; nothing here stops a
    // copy past it.
    std::memcpy(out.data() + at, text.data(), text.size());
}

Bytes Packet(const char* tag, std::size_t size) {
    Bytes out(size, 0);
    std::memcpy(out.data(), tag, 4);
    return out;
}

std::uint32_t GetU32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The inner cast keeps a byte above 0x7f from being sign-extended where char is signed:
        // 0x80 would otherwise set all the higher bits too.
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
    }
    return v;
}

} // namespace

Bytes EncodeRrefRequest(const RrefRequest& r) {
    // One byte is kept for the closing zero, so a path of 399 characters passes and one of 400
    // gives an empty packet, which XPlaneSocket::Send ignores.
    if (r.path.size() >= kRrefPathBytes) {
        return {};
    }
    Bytes out = Packet("RREF", kRrefRequestBytes);
    PutI32(out, kHeaderBytes, r.frequency);
    PutI32(out, kHeaderBytes + 4, r.index);
    PutText(out, kHeaderBytes + 8, r.path);
    return out;
}

Bytes EncodeDref(const Dref& d) {
    if (d.path.size() >= kDrefPathBytes) {
        return {};
    }
    Bytes out = Packet("DREF", kDrefBytes);
    PutF32(out, kHeaderBytes, d.value);
    PutText(out, kHeaderBytes + 4, d.path);
    return out;
}

Bytes EncodePrel(const Prel& p) {
    if (p.airport.size() >= kAirportBytes) {
        return {};
    }
    Bytes out = Packet("PREL", kPrelBytes);
    std::size_t at = kHeaderBytes;
    PutI32(out, at, p.startType);
    PutI32(out, at + 4, p.aircraft);
    PutText(out, at + 8, p.airport);
    PutI32(out, at + 16, p.runwayIndex);
    PutI32(out, at + 20, p.runwayDirection);
    // The five doubles start at byte 29 (5 + 24) and take 40 bytes, ending exactly at kPrelBytes,
    // 69.
    at += 24;
    for (double v : {p.latitudeDeg, p.longitudeDeg, p.elevationM, p.headingTrueDeg, p.speedMs}) {
        PutF64(out, at, v);
        at += 8;
    }
    return out;
}

Bytes EncodeAlrt(const std::vector<std::string>& lines) {
    Bytes out = Packet("ALRT", kAlrtBytes);
    for (std::size_t i = 0; i < lines.size() && i < kAlrtLines; ++i) {
        std::string_view line = lines[i];
        // Lines start at bytes 5, 245, 485 and 725; cutting at 239 leaves each its closing zero.
        PutText(out, kHeaderBytes + i * kAlrtLineBytes, line.substr(0, kAlrtLineBytes - 1));
    }
    return out;
}

std::optional<std::vector<RrefValue>> DecodeRrefReply(std::string_view packet) {
    // The length is tested first because the unsigned subtraction would wrap on a shorter packet.
    // A bare header of 5 bytes passes and gives an empty list; 21 bytes give two pairs.
    if (packet.size() < kHeaderBytes || packet.substr(0, 4) != "RREF" ||
        (packet.size() - kHeaderBytes) % kPairBytes != 0) {
        return std::nullopt;
    }
    std::vector<RrefValue> values;
    for (std::size_t at = kHeaderBytes; at < packet.size(); at += kPairBytes) {
        values.push_back({static_cast<std::int32_t>(GetU32(packet, at)),
                          std::bit_cast<float>(GetU32(packet, at + 4))});
    }
    return values;
}

} // namespace simulator::xplane

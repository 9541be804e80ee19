#include "platform/simconnect/protocol/Protocol.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace wire {

namespace {

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

} // namespace

void PokeU32(std::uint8_t* p, std::uint32_t v) {
    PutU32(p, v);
}

std::uint32_t PeekU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

PacketWriter::PacketWriter(PacketType type, std::uint32_t protocol) : client_(true) {
    bytes_.reserve(64);
    U32(0);
    U32(protocol);
    U32(kTypeFlag | static_cast<std::uint32_t>(type));
    U32(0);
}

PacketWriter::PacketWriter(std::uint32_t recvId, std::uint32_t version) : client_(false) {
    bytes_.reserve(64);
    U32(0);
    U32(version);
    U32(recvId);
}

void PacketWriter::U32(std::uint32_t v) {
    std::uint8_t b[4];
    PutU32(b, v);
    bytes_.insert(bytes_.end(), b, b + 4);
}

void PacketWriter::F32(float v) {
    U32(std::bit_cast<std::uint32_t>(v));
}

void PacketWriter::F64(double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
}

void PacketWriter::Bytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void PacketWriter::FixedString(std::string_view s, std::size_t n) {
    std::size_t len = n == 0 ? 0 : std::min(s.size(), n - 1);
    bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(len));
    bytes_.insert(bytes_.end(), n - len, 0);
}

void PacketWriter::CString(std::string_view s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    bytes_.push_back(0);
}

std::vector<std::uint8_t> PacketWriter::Finish(std::uint32_t sendId) {
    PutU32(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
    if (client_) {
        PutU32(bytes_.data() + 12, sendId);
    }
    return std::move(bytes_);
}

PacketReader::PacketReader(std::span<const std::uint8_t> bytes, std::size_t offset)
    : bytes_(bytes), offset_(std::min(offset, bytes.size())) {
    ok_ = offset <= bytes.size();
}

bool PacketReader::Take(std::size_t n) {
    if (!ok_ || remaining() < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint32_t PacketReader::U32() {
    if (!Take(4)) {
        return 0;
    }
    std::uint32_t v = PeekU32(bytes_.data() + offset_);
    offset_ += 4;
    return v;
}

float PacketReader::F32() {
    return std::bit_cast<float>(U32());
}

double PacketReader::F64() {
    if (!Take(8)) {
        return 0.0;
    }
    std::uint64_t lo = U32();
    std::uint64_t hi = U32();
    return std::bit_cast<double>(lo | hi << 32);
}

std::string PacketReader::FixedString(std::size_t n) {
    if (!Take(n)) {
        return {};
    }
    const char* p = reinterpret_cast<const char*>(bytes_.data() + offset_);
    std::size_t len = std::find(p, p + n, '\0') - p;
    offset_ += n;
    return std::string(p, len);
}

std::string PacketReader::CString() {
    if (!ok_) {
        return {};
    }
    const char* p = reinterpret_cast<const char*>(bytes_.data() + offset_);
    std::size_t avail = remaining();
    std::size_t len = std::find(p, p + avail, '\0') - p;
    offset_ += std::min(avail, len + 1);
    return std::string(p, len);
}

std::span<const std::uint8_t> PacketReader::Rest() {
    auto rest = bytes_.subspan(offset_);
    offset_ = bytes_.size();
    return rest;
}

void PacketReader::Skip(std::size_t n) {
    if (Take(n)) {
        offset_ += n;
    }
}

} // namespace wire

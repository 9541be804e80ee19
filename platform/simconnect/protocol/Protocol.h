// Wire facts shared by the client library and the stand-in simulator: packet type ids,
// header sizes, the version the client states, and little-endian packet building and reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

constexpr std::uint32_t kClientHeaderSize = 16;
constexpr std::uint32_t kServerHeaderSize = 12;
constexpr std::uint32_t kTypeFlag = 0xF0000000u;

// What the client states in every header and in Open: protocol 3, library 10.0.61242.0.
constexpr std::uint32_t kClientProtocol = 3;
constexpr std::uint32_t kVersionMajor = 10;
constexpr std::uint32_t kVersionMinor = 0;
constexpr std::uint32_t kBuildMajor = 61242;
constexpr std::uint32_t kBuildMinor = 0;

// Limits: a server rejects client packets outside these; a client treats server messages
// outside these as a broken stream.
constexpr std::uint32_t kMaxClientPacket = 65536;
constexpr std::uint32_t kMaxServerMessage = 1u << 20;

constexpr std::size_t kNameField = 256;
constexpr std::uint16_t kDefaultPort = 5557;
constexpr const char* kDefaultAddress = "127.0.0.1";

enum class PacketType : std::uint32_t {
    Open = 0x01,
    MapClientEventToSimEvent = 0x04,
    TransmitClientEvent = 0x05,
    SetSystemEventState = 0x06,
    AddClientEventToNotificationGroup = 0x07,
    AddToDataDefinition = 0x0C,
    ClearDataDefinition = 0x0D,
    RequestDataOnSimObject = 0x0E,
    SetDataOnSimObject = 0x10,
    MapInputEventToClientEvent = 0x11,
    SetInputGroupState = 0x15,
    SubscribeToSystemEvent = 0x17,
    WeatherSetObservation = 0x1E,
    WeatherSetModeGlobal = 0x21,
    Text = 0x40,
    // The input-event mapping's newer form from protocol 5 on, its body the same as 0x11's.
    MapInputEventToClientEventEx1 = 0x4D,
};

// Builds one packet: the caller appends the body; Finish writes the size (and, for client
// packets, the header) and hands the bytes over.
class PacketWriter {
public:
    // A client packet: 16-byte header of size, protocol, 0xF0000000|type, send id.
    PacketWriter(PacketType type, std::uint32_t protocol);
    // A server message: 12-byte header of size, version, id.
    PacketWriter(std::uint32_t recvId, std::uint32_t version);

    void U32(std::uint32_t v);
    void F32(float v);
    void F64(double v);
    void Bytes(std::span<const std::uint8_t> bytes);
    // A fixed field of n bytes: cut to n-1 bytes and NUL-padded, so it always ends in NUL.
    void FixedString(std::string_view s, std::size_t n);
    // A variable string followed by one NUL.
    void CString(std::string_view s);

    std::vector<std::uint8_t> Finish(std::uint32_t sendId = 0);

private:
    std::vector<std::uint8_t> bytes_;
    bool client_;
};

// Reads little-endian fields from a packet; every read is bounds-checked and a read past the
// end leaves ok() false and yields zero.
class PacketReader {
public:
    explicit PacketReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0);

    std::uint32_t U32();
    float F32();
    double F64();
    // Exactly n bytes, up to the first NUL; no NUL is required.
    std::string FixedString(std::size_t n);
    // Up to the first NUL or the end of the packet, whichever comes first.
    std::string CString();
    std::span<const std::uint8_t> Rest();
    void Skip(std::size_t n);

    bool ok() const { return ok_; }
    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }

private:
    bool Take(std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_;
    bool ok_ = true;
};

// The little-endian u32 at the start of a buffer (the size field of every packet).
std::uint32_t PeekU32(const std::uint8_t* p);
// Writes a little-endian u32 at the start of a buffer (a send id into a finished packet).
void PokeU32(std::uint8_t* p, std::uint32_t v);

} // namespace wire

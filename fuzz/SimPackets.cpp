// Feeds arbitrary client packets to one vrek-sim client session after a valid open, serving a
// frame after each, as the server does with what arrives on a socket.
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/ClientSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace {

std::vector<std::uint8_t> OpenPacket() {
    wire::PacketWriter w(wire::PacketType::Open, wire::kClientProtocol);
    w.FixedString("fuzz", wire::kNameField);
    w.U32(0);
    w.U32(0x46535800u);
    w.U32(wire::kVersionMajor);
    w.U32(wire::kVersionMinor);
    w.U32(wire::kBuildMajor);
    w.U32(wire::kBuildMinor);
    return w.Finish(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    vreksim::SimWorld world;
    vreksim::EventLog log(sink);
    vreksim::ClientSession session(1, world, log);
    session.HandlePacket(OpenPacket());
    std::span<const std::uint8_t> rest(data, size);
    // The server cuts the stream by each packet's size field, as here.
    while (rest.size() >= 4 && !session.wantsClose()) {
        const std::uint32_t packetSize = wire::PeekU32(rest.data());
        if (packetSize < wire::kClientHeaderSize || packetSize > wire::kMaxClientPacket) {
            session.RejectPacketSize(rest.size() >= 16 ? wire::PeekU32(rest.data() + 12) : 0);
            break;
        }
        if (packetSize > rest.size()) {
            break;
        }
        session.HandlePacket(rest.first(packetSize));
        session.ServeFrame();
        session.PressInput("ctrl+shift+a");
        session.output().clear();
        rest = rest.subspan(packetSize);
    }
    return 0;
}

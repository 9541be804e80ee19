// Feeds arbitrary client packets to one vrek-sim client session after a valid open, serving a
// frame after each, as the server does with what arrives on a socket.
#include "platform/simconnect/protocol/PacketFramer.h"
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/ClientSession.h"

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
    simulator::server::SimWorld world;
    simulator::EventLog log(sink);
    simulator::server::ClientSession session(1, world, log);
    session.HandlePacket(OpenPacket());
    // The server cuts the stream with the same framer and bounds, and refuses the same sizes.
    wire::PacketFramer framer(wire::kClientPacketBounds);
    framer.Append(std::span(data, size));
    std::span<const std::uint8_t> packet;
    auto status = wire::PacketFramer::Status::NeedMore;
    while (!session.wantsClose() &&
           (status = framer.Next(packet)) == wire::PacketFramer::Status::Packet) {
        session.HandlePacket(packet);
        session.ServeFrame();
        session.PressInput("ctrl+shift+a");
        session.output().clear();
    }
    if (!session.wantsClose() && status == wire::PacketFramer::Status::Broken) {
        session.RejectPacketSize(wire::RefusedSendId(framer.Unread()));
    }
    return 0;
}

// Feeds arbitrary client packets to one vrek-sim client session after a valid open, serving a
// frame after each, as the server does with what arrives on a socket.
#include "OpenPacket.h"
#include "platform/simconnect/protocol/PacketFramer.h"
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/ClientSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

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

// Feeds arbitrary client packets to one vrek-sim client session after a valid open, with the
// built-in aircraft source flying between them as the frame loop does: what a packet sets
// (a placement, the weather, a text) reaches the flight model on the next frame. Every value
// the source serves must stay finite, however wild the placement or the METAR.
#include "MemFile.h"
#include "OpenPacket.h"
#include "ServedFinite.h"
#include "platform/simconnect/protocol/PacketFramer.h"
#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/SourceFrame.h"
#include "simulator/flight/FlightDriver.h"
#include "simulator/server/ClientSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace {

// One airport with an ILS runway and its opposite end, so placements meet scenery.
constexpr char kRunways[] = "TEST,0360,37.000000,127.000000,20,8.0,0,110.30,0,-8.0\n"
                            "TEST,0180,37.026998,127.000000,20,188.0,0,0,0,-8.0\n";
// Frames flown after each packet: enough for a placement to settle and a touchdown to happen.
constexpr int kFramesPerPacket = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    static const MemFile runways(reinterpret_cast<const std::uint8_t*>(kRunways),
                                 sizeof kRunways - 1);
    simulator::server::SimWorld world;
    simulator::EventLog log(sink);
    simulator::flight::FlightSetup setup;
    setup.runwaysPath = runways.Path();
    simulator::flight::FlightDriver driver(log, setup);
    simulator::SourceFrame frame(world, driver, log);
    simulator::server::ClientSession session(1, world, log);
    session.HandlePacket(OpenPacket());
    wire::PacketFramer framer(wire::kClientPacketBounds);
    framer.Append(std::span(data, size));
    std::span<const std::uint8_t> packet;
    while (!session.wantsClose() && framer.Next(packet) == wire::PacketFramer::Status::Packet) {
        session.HandlePacket(packet);
        for (int i = 0; i < kFramesPerPacket; ++i) {
            if (frame.Advance()) {
                session.ServeFrame();
            }
            CheckServedFinite(world.aircraft);
        }
        session.output().clear();
    }
    return 0;
}

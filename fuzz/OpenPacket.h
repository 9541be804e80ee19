// The client's Open, as the fuzz targets of vrek-sim's session send it before their input.
#pragma once

#include "platform/simconnect/protocol/Protocol.h"

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> OpenPacket() {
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

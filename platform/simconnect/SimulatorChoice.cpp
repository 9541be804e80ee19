#include "platform/simconnect/SimulatorChoice.h"

#include <algorithm>
#include <cctype>

namespace simconnect {

namespace {

using wire::PacketType;

constexpr std::array<std::uint8_t, 4> kFsxTag{0x00, 'X', 'S', 'F'};

struct NamedChoice {
    const char* name;
    SimulatorChoice choice;
};

// Protocol numbers, product tags and version words as node-simconnect 4.2.0 sends them
// (src/enums/Protocol.ts; the Open's table in src/SimConnectConnection.ts, whose tag is written
// as a 3-byte field after a zero byte, so "HK" and "RS" end in a zero). Prepar3D has no number
// of its own there: node-simconnect reaches it with FSX SP2's. From protocol 5 the input-event
// mapping goes out as 0x4D: node-simconnect marks 0x11 "use Ex1" and refuses 0x4D below 5, and
// the MSFS 2020 and 2024 SDK pages of SimConnect_MapInputEventToClientEvent call it deprecated
// for a device-id bug and say to always use SimConnect_MapInputEventToClientEvent_EX1.
const NamedChoice kChoices[] = {
    {"FSX", {3, kFsxTag, 10, 0, 61355, 0, PacketType::MapInputEventToClientEvent}},
    {"FSX-SP2", {4, kFsxTag, 10, 0, 61259, 0, PacketType::MapInputEventToClientEvent}},
    {"P3D", {4, kFsxTag, 10, 0, 61259, 0, PacketType::MapInputEventToClientEvent}},
    {"MSFS2020",
     {5, {0x00, 'H', 'K', 0x00}, 11, 0, 62651, 3, PacketType::MapInputEventToClientEventEx1}},
    {"MSFS2024",
     {6, {0x00, 'R', 'S', 0x00}, 12, 2, 282174, 999, PacketType::MapInputEventToClientEventEx1}},
};

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::toupper(x) == std::toupper(y);
    });
}

} // namespace

SimulatorChoice DefaultSimulator() {
    return {wire::kClientProtocol,
            kFsxTag,
            wire::kVersionMajor,
            wire::kVersionMinor,
            wire::kBuildMajor,
            wire::kBuildMinor,
            PacketType::MapInputEventToClientEvent};
}

std::optional<SimulatorChoice> SimulatorNamed(std::string_view name) {
    for (const NamedChoice& c : kChoices) {
        if (SameName(name, c.name)) {
            return c.choice;
        }
    }
    return std::nullopt;
}

} // namespace simconnect

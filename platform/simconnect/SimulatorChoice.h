// Which simulator the client speaks to, named by the Simulator key of SimConnect.cfg: the
// protocol number every packet header states, the Open packet's product tag and four version
// words, and the form of the one call whose packet changed between simulators.
#pragma once

#include "platform/simconnect/protocol/Protocol.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace simconnect {

struct SimulatorChoice {
    std::uint32_t protocol = 0;
    // The four bytes after the Open's reserved word: a zero byte, then the simulator's tag.
    std::array<std::uint8_t, 4> tag{};
    std::uint32_t versionMajor = 0;
    std::uint32_t versionMinor = 0;
    std::uint32_t buildMajor = 0;
    std::uint32_t buildMinor = 0;
    // The packet type the input-event mapping goes out as; its body is the same in both forms.
    wire::PacketType inputMapping = wire::PacketType::MapInputEventToClientEvent;
};

// What the client states without the key: protocol 3 with the SP1 library's own version.
SimulatorChoice DefaultSimulator();
// The choice for a key value (compared without regard to case); nothing for a name the
// library does not know.
std::optional<SimulatorChoice> SimulatorNamed(std::string_view name);

} // namespace simconnect

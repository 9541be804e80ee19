#include "tests/support/ClientFolder.h"

#include <fstream>

namespace vrektest {

std::string ClientConfigFor(std::uint16_t port, std::string_view simulator) {
    std::string text =
        "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=" + std::to_string(port) + "\n";
    if (!simulator.empty()) {
        text += "Simulator=" + std::string(simulator) + "\n";
    }
    return text;
}

void PointClientAt(const std::filesystem::path& folder, std::uint16_t port,
                   std::string_view simulator) {
    const std::filesystem::path aside = folder / "SimConnect.cfg.new";
    std::ofstream(aside, std::ios::binary | std::ios::trunc) << ClientConfigFor(port, simulator);
    std::filesystem::rename(aside, folder / "SimConnect.cfg");
}

ClientFolder::ClientFolder() : here_(folder_.Path()) {}

ClientFolder::~ClientFolder() = default;

} // namespace vrektest

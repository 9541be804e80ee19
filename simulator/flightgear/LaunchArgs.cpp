#include "simulator/flightgear/LaunchArgs.h"

#include "simulator/flightgear/StreamFields.h"

#include <system_error>

namespace simulator::flightgear {

std::vector<std::string> LaunchArgs(const std::filesystem::path& dataDir, std::uint16_t propsPort,
                                    std::uint16_t streamPort) {
    // "bi" at 60 Hz: the default props server answers only five times a second.
    return {
        "--telnet=socket,bi,60,127.0.0.1," + std::to_string(propsPort) + ",tcp",
        "--data=" + dataDir.string(),
        "--generic=socket,out,60,127.0.0.1," + std::to_string(streamPort) + ",udp," +
            std::string(kProtocolName),
        "--config=" + (dataDir / "vrek-keys.xml").string(),
        "--config=" + (dataDir / "vrek-nasal.xml").string(),
    };
}

std::optional<std::filesystem::path> FindDataDir(const std::filesystem::path& executable) {
    std::filesystem::path dir = executable.parent_path();
    for (const std::filesystem::path& candidate :
         {dir / ".." / "flightgear", dir / ".." / "share" / "tervane" / "flightgear"}) {
        std::error_code ec;
        if (std::filesystem::exists(candidate / "Protocol" / "vrek.xml", ec)) {
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    return std::nullopt;
}

} // namespace simulator::flightgear

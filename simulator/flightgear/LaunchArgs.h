// The fgfs arguments the gateway needs: the props server, the generic output with our
// protocol file, and our key binding and Nasal files. A person, ./run or a test adds their own
// choices (aircraft, airport, runway) to these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace simulator::flightgear {

inline constexpr std::uint16_t kDefaultPropsPort = 5401;
inline constexpr std::uint16_t kDefaultStreamPort = 5502;

// `dataDir` holds Protocol/vrek.xml, vrek-keys.xml and vrek-nasal.xml.
std::vector<std::string> LaunchArgs(const std::filesystem::path& dataDir, std::uint16_t propsPort,
                                    std::uint16_t streamPort);

// Our FlightGear files beside the program: the build tree's or the install tree's; nothing
// when neither is there.
std::optional<std::filesystem::path> FindDataDir(const std::filesystem::path& executable);

} // namespace simulator::flightgear

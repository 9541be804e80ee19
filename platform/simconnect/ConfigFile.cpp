#include "platform/simconnect/ConfigFile.h"

#include "platform/files/File.h"
#include "platform/simconnect/SimConnect.h"
#include "platform/simconnect/protocol/Protocol.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace simconnect {

namespace {

constexpr const char* kConfigFileName = "SimConnect.cfg";
// A configuration file is a few lines; anything this large is not one.
constexpr std::size_t kMaxConfigSize = std::size_t{64} * 1024;

using Section = std::map<std::string, std::string>;

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view s) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Section and key names compare without regard to case, as in every INI file of the
// platform; the first occurrence of a key wins.
std::map<std::string, Section> ParseIni(std::string_view text) {
    std::map<std::string, Section> sections;
    Section* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            current = close == std::string_view::npos
                          ? nullptr
                          : &sections[Lower(Trim(line.substr(1, close - 1)))];
            continue;
        }
        std::size_t eq = line.find('=');
        if (current != nullptr && eq != std::string_view::npos) {
            current->emplace(Lower(Trim(line.substr(0, eq))),
                             std::string(Trim(line.substr(eq + 1))));
        }
    }
    return sections;
}

std::optional<std::uint16_t> ParsePort(std::string_view s) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

const Section* PickSection(const std::map<std::string, Section>& sections, std::uint32_t index) {
    if (index != 0) {
        auto numbered = sections.find("simconnect." + std::to_string(index));
        if (numbered != sections.end()) {
            return &numbered->second;
        }
    }
    auto plain = sections.find("simconnect");
    return plain == sections.end() ? nullptr : &plain->second;
}

} // namespace

std::optional<ServerAddress> ParseConfig(std::string_view text, std::uint32_t configIndex) {
    auto sections = ParseIni(text);
    const Section* section = PickSection(sections, configIndex);
    if (section == nullptr) {
        return std::nullopt;
    }
    auto protocol = section->find("protocol");
    auto address = section->find("address");
    auto port = section->find("port");
    if (protocol == section->end() || address == section->end() || port == section->end() ||
        Lower(protocol->second) != "ipv4" || address->second.empty()) {
        return std::nullopt;
    }
    auto portNumber = ParsePort(port->second);
    if (!portNumber) {
        return std::nullopt;
    }
    // A name the library does not know must not quietly speak another simulator's protocol.
    std::optional<SimulatorChoice> simulator = DefaultSimulator();
    if (auto named = section->find("simulator"); named != section->end()) {
        simulator = SimulatorNamed(named->second);
    }
    if (!simulator) {
        return std::nullopt;
    }
    return ServerAddress{address->second, *portNumber, *simulator};
}

std::optional<ServerAddress> FindServerAddress(std::uint32_t configIndex) {
    ServerAddress local{wire::kDefaultAddress, wire::kDefaultPort};
    if (configIndex == SIMCONNECT_OPEN_CONFIGINDEX_LOCAL) {
        return local;
    }
    platform::files::OpenFailure failure;
    platform::files::OpenFile file(kConfigFileName, platform::files::Access::Read, &failure);
    if (!file.IsOpen()) {
        // Only a file that is not there means "connect locally"; one that is there but cannot
        // be read must not silently send the program elsewhere.
        return failure.missing ? std::optional<ServerAddress>(local) : std::nullopt;
    }
    std::string text;
    char chunk[4096];
    std::ptrdiff_t n = 0;
    while ((n = platform::files::Read(file.Get(), chunk, sizeof chunk)) > 0 &&
           text.size() <= kMaxConfigSize) {
        text.append(chunk, static_cast<std::size_t>(n));
    }
    file.Release();
    if (n < 0 || text.size() > kMaxConfigSize) {
        return std::nullopt;
    }
    return ParseConfig(text, configIndex);
}

} // namespace simconnect

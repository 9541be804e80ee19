// Feeds arbitrary text as SimConnect.cfg to the client library's reader, for a configuration
// index taken from the first byte, and checks that an address it gives is one it can use.
#include "platform/simconnect/ConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint32_t index = data[0] % 4;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto address = simconnect::ParseConfig(text, index);
    if (address && (address->host.empty() || address->port == 0 ||
                    text.find(address->host) == std::string_view::npos)) {
        std::abort();
    }
    return 0;
}

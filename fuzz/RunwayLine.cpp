// Feeds arbitrary lines of up to 1023 bytes to the runway-file line reader, as the lookup does.
#include "approach/Approach.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char line[1024] = {};
    std::memcpy(line, data, std::min<std::size_t>(size, sizeof line - 1));
    const std::size_t length = std::strlen(line);
    const RunwayRecord record = ParseRunwayLine(line);
    // Both texts come out of the line itself, so neither can be longer than it.
    if (record.label.size() > length || record.ilsFrequency.size() > length) {
        std::abort();
    }
    return 0;
}

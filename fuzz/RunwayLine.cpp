// Feeds arbitrary lines of up to 1023 bytes to the runway-file line reader, as the lookup does,
// and holds vrek-sim's columns, read in place, to the tokenizer's.
#include "approach/Approach.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The columns as vrek-sim reads them, from the bytes as given (NUL bytes and all), against the
// tokens of a terminated copy.
void CompareColumns(const char* bytes, std::size_t size) {
    const RunwayColumns columns = SplitRunwayColumns(std::string_view(bytes, size));
    std::string copy(bytes, size);
    CStringTokenizer tokens(copy.data(), ",", true);
    for (const std::string_view column : columns) {
        if (column != std::string_view(tokens.NextToken(","))) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char line[1024] = {};
    const std::size_t taken = std::min<std::size_t>(size, sizeof line - 1);
    std::memcpy(line, data, taken);
    CompareColumns(line, taken);
    const std::size_t length = std::strlen(line);
    const RunwayRecord record = ParseRunwayLine(line);
    // Both texts come out of the line itself, so neither can be longer than it.
    if (record.label.size() > length || record.ilsFrequency.size() > length) {
        std::abort();
    }
    return 0;
}

// Feeds arbitrary bytes, line by line, to the reader of recorded flights.
#include "landing/Landing.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    bool firstLine = true;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        TraceRecord record{};
        if (ParseTraceLine(input.substr(0, end), firstLine, record) == TraceLine::Record) {
            // A record is always within one day and carries only finite numbers.
            if (record.timeMs < 0 || record.timeMs >= 86'400'000 ||
                !std::isfinite(record.flight.altAboveGround + record.localizer.cdi)) {
                std::abort();
            }
        }
        firstLine = false;
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return 0;
}

// Feeds arbitrary bytes, line by line, to the reader of landing records, and every record read
// through vrek-tool analyse's own path: cut into landings and measured again.
#include "analysis/LandingTracker.h"
#include "analysis/Measures.h"
#include "analysis/RecordJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Reanalyse(const analysis::LandingRecord& r) {
    analysis::LandingTracker tracker;
    for (const analysis::AnalysisSample& s : r.samples) {
        if (auto landing = tracker.Add(s)) {
            (void)analysis::MeasureLanding(landing->samples, landing->contact, r.runway);
        }
    }
    if (r.contactIndex < r.samples.size()) {
        (void)analysis::MeasureLanding(r.samples, r.contactIndex, r.runway);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        if (const auto record = analysis::RecordFromJson(input.substr(0, end))) {
            // What was read writes out as a line that reads back to the same text.
            const std::string line = analysis::RecordToJson(*record);
            const auto again = analysis::RecordFromJson(line);
            if (!again || analysis::RecordToJson(*again) != line) {
                std::abort();
            }
            Reanalyse(*record);
        }
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return 0;
}

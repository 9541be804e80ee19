// vrek-tool analyse RECORDS: recomputes every landing of a record file (the lines the trainer's
// analysis writes beside the report file) from its samples and runway, and prints each landing's
// record without its samples, one line of JSON each, so every figure can be reproduced offline.
#include "analysis/LandingTracker.h"
#include "analysis/Measures.h"
#include "analysis/RecordJson.h"
#include "platform/files/File.h"
#include "tools/Commands.h"

#include <cstdio>
#include <string>

namespace {

using analysis::LandingRecord;
using analysis::TrackedLanding;

void PrintLanding(const LandingRecord& source, const TrackedLanding& landing) {
    LandingRecord out;
    out.runway = source.runway;
    out.measures = analysis::MeasureLanding(landing.samples, landing.contact, source.runway);
    out.contactIndex = landing.contact;
    const std::string line = analysis::RecordToJson(out) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// The samples go through the same cutting as the live analysis's, so a record holds the
// landing it was written for and nothing else.
void Reanalyse(const LandingRecord& record) {
    analysis::LandingTracker tracker;
    for (const analysis::AnalysisSample& s : record.samples) {
        if (auto landing = tracker.Add(s)) {
            PrintLanding(record, *landing);
        }
    }
    if (auto landing = tracker.Finish()) {
        PrintLanding(record, *landing);
    }
}

// The whole file; false with the reason when it cannot be opened or read. Only a regular file
// is read: a FIFO would wait for a writer and a device never ends.
bool ReadAll(const char* path, std::string& text, std::string& reason) {
    platform::files::OpenFailure failure;
    const platform::files::OpenFile file(path, platform::files::Access::Read, &failure);
    if (!file.IsOpen()) {
        reason = failure.text;
        return false;
    }
    std::string buffer(std::size_t{64} * 1024, '\0');
    std::ptrdiff_t got = 0;
    while ((got = platform::files::Read(file.Get(), buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    reason = "read failed";
    return got == 0;
}

} // namespace

int RunAnalyseCommand(int argc, char** argv) {
    if (argc != 1) {
        std::fputs("usage: vrek-tool analyse RECORDS\n", stderr);
        return 2;
    }
    std::string text;
    std::string reason;
    if (!ReadAll(argv[0], text, reason)) {
        std::fprintf(stderr, "vrek-tool: cannot read %s: %s\n", argv[0], reason.c_str());
        return 1;
    }
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            continue;
        }
        const std::optional<LandingRecord> record = analysis::RecordFromJson(line);
        if (!record) {
            std::fprintf(stderr, "vrek-tool: %s:%zu: not a landing record\n", argv[0], number);
            return 2;
        }
        Reanalyse(*record);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vrek-tool: cannot write the records\n");
        return 1;
    }
    return 0;
}

// vrek-tool analyse RECORDS: recomputes every landing of a record file (the lines the trainer's
// analysis writes beside the report file) from its samples and runway, and prints each landing's
// record without its samples, one line of JSON each, so every figure can be reproduced offline.
#include "analysis/LandingTracker.h"
#include "analysis/Measures.h"
#include "analysis/RecordJson.h"
#include "platform/files/RegularFile.h"
#include "tools/Commands.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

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

bool ReadAll(const char* path, std::string& text) {
    const int fd = platform::files::OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        return false;
    }
    char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof(buffer))) > 0 || (got < 0 && errno == EINTR)) {
        text.append(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    const int error = errno;
    close(fd);
    errno = error;
    return got == 0;
}

} // namespace

int RunAnalyseCommand(int argc, char** argv) {
    if (argc != 1) {
        std::fputs("usage: vrek-tool analyse RECORDS\n", stderr);
        return 2;
    }
    std::string text;
    if (!ReadAll(argv[0], text)) {
        std::fprintf(stderr, "vrek-tool: cannot read %s: %s\n", argv[0],
                     platform::files::OpenFailureText(errno).c_str());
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

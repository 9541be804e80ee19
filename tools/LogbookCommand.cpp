// vrek-tool logbook: the trainer's logbook for scripts. list prints one line per landing, show
// one landing's graded rows and measures, csv every landing as comma-separated values; each reads
// logbook.sqlite in the working folder unless given another.
#include "analysis/RecordJson.h"
#include "landing/LandingReport.h"
#include "logbook/LandingColumns.h"
#include "logbook/Logbook.h"
#include "tools/Commands.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using logbook::LandingSummary;

int Usage() {
    std::fputs("usage: vrek-tool logbook list [LOGBOOK]\n"
               "       vrek-tool logbook show ID [LOGBOOK]\n"
               "       vrek-tool logbook csv [LOGBOOK]\n",
               stderr);
    return 2;
}

// The csv header is printed even when the logbook holds no landing. The list is fetched whole
// before the first output, so a failed read prints nothing on standard output.
int PrintList(logbook::Logbook& book, bool csv) {
    std::string error;
    const auto list = book.List(error);
    if (!list) {
        std::fprintf(stderr, "vrek-tool: cannot read the logbook: %s\n", error.c_str());
        return 1;
    }
    if (csv) {
        std::fputs(logbook::kLandingCsvHeader, stdout);
    }
    for (const LandingSummary& s : *list) {
        std::fputs(logbook::LandingColumns(s, csv ? "," : "\t", csv).c_str(), stdout);
    }
    return 0;
}

int PrintLanding(logbook::Logbook& book, const char* idText) {
    char* end = nullptr;
    const long long id = std::strtoll(idText, &end, 10);
    // The whole text must be a number above zero: "", "12x", "0" and "-3" are all refused with
    // exit code 2, before the logbook is searched.
    if (end == idText || *end != '\0' || id <= 0) {
        std::fprintf(stderr, "vrek-tool: not a landing number: %s\n", idText);
        return 2;
    }
    std::string error;
    std::optional<logbook::LogbookLanding> landing = book.Find(id, error);
    if (!landing) {
        std::fprintf(stderr, "vrek-tool: %s\n", error.c_str());
        return 1;
    }
    std::printf("landing %lld\ntime: %s\nsimulator: %s\nairport: %s\nrunway: %s\npattern: %s\n", id,
                landing->time.c_str(), landing->simulator.c_str(), landing->airport.c_str(),
                landing->runway.c_str(), landing->pattern.c_str());
    // Rows and labels are paired by position, and the loop ends with the shorter of the two.
    for (std::size_t i = 0; i < landing->rows.size() && i < kReportRowLabels.size(); ++i) {
        const ReportRowLabel& label = kReportRowLabels[i];
        // The blank before the unit is printed only when there is a unit, so a row without one
        // reads "value (grade)".
        std::printf("%s : %s%s%s (%s)\n", label.item, landing->rows[i].value.c_str(),
                    *label.unit != '\0' ? " " : "", label.unit, landing->rows[i].grade.c_str());
    }
    std::printf("samples: %zu\n", landing->record.samples.size());
    // Cleared only after the count is printed, and before the JSON is built, so that the measures
    // line does not carry every sample.
    landing->record.samples.clear();
    std::printf("measures: %s\n", analysis::RecordToJson(landing->record).c_str());
    return 0;
}

} // namespace

int RunLogbookCommand(int argc, char** argv) {
    if (argc < 1) {
        return Usage();
    }
    const std::string verb = argv[0];
    // Where the optional path stands: `list x.sqlite` has it at argv[1], `show 5 x.sqlite` at
    // argv[2].
    const int pathIndex = verb == "show" ? 2 : 1;
    // `show` alone has argc 1, below 2, and is refused, which is what makes argv[1] valid for
    // PrintLanding below. `list a b` has argc 3, above 2, and is refused as well.
    if ((verb != "list" && verb != "show" && verb != "csv") || argc < pathIndex ||
        argc > pathIndex + 1) {
        return Usage();
    }
    const char* path = argc > pathIndex ? argv[pathIndex] : logbook::kLogbookFileName;
    std::string error;
    std::optional<logbook::Logbook> book = logbook::Logbook::Open(path, error, false);
    if (!book) {
        std::fprintf(stderr, "vrek-tool: cannot open the logbook %s: %s\n", path, error.c_str());
        return 1;
    }
    const int status =
        verb == "show" ? PrintLanding(*book, argv[1]) : PrintList(*book, verb == "csv");
    // Output is buffered, so a full disk may show only at this flush. A failed write then returns
    // 1 whatever the status was.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vrek-tool: cannot write the landings\n");
        return 1;
    }
    return status;
}

// vrek-tool: the trainer's runway reader, start geometry and landing grading from the
// command line, the touchdown analysis of recorded landings, and the logbook.
#include "tools/Commands.h"

#include <cstdio>
#include <cstring>

namespace {

int Usage() {
    std::fputs("usage: vrek-tool runways FILE CODE\n"
               "       vrek-tool start FILE CODE INDEX PATTERN\n"
               "       vrek-tool grade [--text] TRACE\n"
               "       vrek-tool analyse RECORDS\n",
               stderr);
#ifdef VREK_LOGBOOK
    std::fputs("       vrek-tool logbook list|csv [LOGBOOK]\n"
               "       vrek-tool logbook show ID [LOGBOOK]\n",
               stderr);
#endif
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    struct Command {
        const char* name;
        int (*run)(int, char**);
    };
    const Command commands[] = {
        {"runways", RunRunwaysCommand}, {"start", RunStartCommand},
        {"grade", RunGradeCommand},     {"analyse", RunAnalyseCommand},
#ifdef VREK_LOGBOOK
        {"logbook", RunLogbookCommand},
#endif
    };
    for (const Command& c : commands) {
        if (std::strcmp(argv[1], c.name) == 0) {
            return c.run(argc - 2, argv + 2);
        }
    }
    return Usage();
}

// vrek-tool runways FILE CODE: the runway table of one airport, one record a line.
#include "tools/Commands.h"
#include "tools/RunwayLoading.h"

#include <cstdio>

int RunRunwaysCommand(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vrek-tool runways FILE CODE\n", stderr);
        return 2;
    }
    const int loaded = LoadRunwaysForTool(argv[0], argv[1]);
    if (loaded != 0) {
        return loaded;
    }
    const RunwayTable& table = GetRunwayTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RunwayRecord& r = table[i];
        std::printf("%d\t%s\t%.17g\t%.17g\t%d\t%.17g\t%d\t%s\t%d\t%.17g\n", static_cast<int>(i),
                    r.label.c_str(), r.latitude, r.longitude, r.elevation, r.heading, r.column7,
                    r.ilsFrequency.c_str(), r.column9, r.headingOffset);
    }
    return 0;
}

// vrek-tool start FILE CODE INDEX PATTERN: the start position that Set! would arm.
#include "tools/Commands.h"
#include "tools/RunwayLoading.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The patterns' names as the usage lists them: "4NM, 8NM, ...".
std::string PatternList() {
    std::string list;
    for (const char* name : kPatternNames) {
        list += list.empty() ? name : std::string(", ") + name;
    }
    return list;
}

// The runway index as the list hands it over; a negative one is no selection, which like any
// index past the table matches no runway.
std::optional<std::uint32_t> RunwayIndex(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE) {
        return std::nullopt;
    }
    if (value < 0 || value > static_cast<long long>(UINT32_MAX)) {
        return UINT32_MAX;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

int RunStartCommand(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: vrek-tool start FILE CODE INDEX PATTERN\n", stderr);
        return 2;
    }
    const std::optional<std::uint32_t> index = RunwayIndex(argv[2]);
    if (!index) {
        std::fprintf(stderr, "vrek-tool: INDEX must be a whole number, not \"%s\"\n", argv[2]);
        return 2;
    }
    const std::optional<ApproachPattern> pattern = PatternNamed(argv[3]);
    if (!pattern) {
        std::fprintf(stderr, "vrek-tool: PATTERN must be one of %s, not \"%s\"\n",
                     PatternList().c_str(), argv[3]);
        return 2;
    }
    const int loaded = LoadRunwaysForTool(argv[0], argv[1]);
    if (loaded != 0) {
        return loaded;
    }
    if (!ComputeStartPosition(*pattern, *index)) {
        std::fputs("Position Set Failed!\n", stderr);
        return 1;
    }
    const StartPosition p = ReadStartPosition();
    std::printf("%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%u\t%u\n", p.Latitude, p.Longitude,
                p.Altitude, p.Pitch, p.Bank, p.Heading, p.OnGround, p.Airspeed);
    return 0;
}

// Placeholder until the runways command is built; replaced by its implementation.
#include "tools/Commands.h"

#include <cstdio>

int RunRunwaysCommand(int, char**) {
    std::fputs("vrek-tool: runways is not built yet\n", stderr);
    return 2;
}

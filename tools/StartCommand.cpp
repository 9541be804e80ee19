// Placeholder until the start command is built; replaced by its implementation.
#include "tools/Commands.h"

#include <cstdio>

int RunStartCommand(int, char**) {
    std::fputs("vrek-tool: start is not built yet\n", stderr);
    return 2;
}

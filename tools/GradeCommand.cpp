// Placeholder until the grade command is built; replaced by its implementation.
#include "tools/Commands.h"

#include <cstdio>

int RunGradeCommand(int, char**) {
    std::fputs("vrek-tool: grade is not built yet\n", stderr);
    return 2;
}

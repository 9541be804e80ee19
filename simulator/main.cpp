// vrek-sim: the stand-in simulator. See `vrek-sim --help` and the README.
#include "simulator/Options.h"
#include "simulator/RunLoop.h"
#ifdef VREK_SIM_WINDOW
#include "simulator/window/WindowMain.h"
#endif

#include <cstdio>

int main(int argc, char** argv) {
    vreksim::ParsedOptions parsed = vreksim::ParseOptions(argc, argv);
    switch (parsed.outcome) {
    case vreksim::ParseOutcome::Help:
        std::fputs(vreksim::UsageText(), stdout);
        return 0;
    case vreksim::ParseOutcome::Error:
        std::fprintf(stderr, "vrek-sim: %s\n%s", parsed.error.c_str(), vreksim::UsageText());
        return 2;
    case vreksim::ParseOutcome::Run:
        break;
    }
#ifdef VREK_SIM_WINDOW
    if (!parsed.options.headless) {
        return vreksim::RunWithWindow(parsed.options, argc, argv);
    }
#endif
    return vreksim::RunSimulator(parsed.options);
}

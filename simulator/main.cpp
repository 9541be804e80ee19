// vrek-sim: the stand-in simulator. See `vrek-sim --help` and the README.
#include "simulator/Options.h"
#include "simulator/RunLoop.h"
#ifdef VREK_SIM_WINDOW
#include "simulator/window/WindowMain.h"
#endif

#include <cstdio>

int main(int argc, char** argv) {
    simulator::ParsedOptions parsed = simulator::ParseOptions(argc, argv);
    switch (parsed.outcome) {
    case simulator::ParseOutcome::Help:
        std::fputs(simulator::UsageText(), stdout);
        return 0;
    case simulator::ParseOutcome::Error:
        std::fprintf(stderr, "vrek-sim: %s\n%s", parsed.error.c_str(), simulator::UsageText());
        return 2;
    case simulator::ParseOutcome::Run:
        break;
    }
    if (parsed.options.flightgear.printArgs) {
        return simulator::PrintFlightGearArgs(parsed.options.flightgear);
    }
#ifdef VREK_SIM_WINDOW
    if (!parsed.options.headless) {
        return simulator::window::RunWithWindow(parsed.options, argc, argv);
    }
#endif
    return simulator::RunSimulator(parsed.options);
}

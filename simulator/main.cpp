// vrek-sim: the stand-in simulator. See `vrek-sim --help` and the README.
#include "simulator/Options.h"
#include "simulator/RunLoop.h"
#include "simulator/flightgear/LaunchArgs.h"
#ifdef VREK_SIM_WINDOW
#include "simulator/window/WindowMain.h"
#endif

#include <cstdio>
#include <filesystem>

namespace {

// The fgfs arguments the gateway needs, one per line, with our files' absolute paths.
int PrintFlightGearArgs(const simulator::FlightGearOptions& fg) {
    namespace fgs = simulator::flightgear;
    std::error_code ec;
    auto dir = fgs::FindDataDir(std::filesystem::read_symlink("/proc/self/exe", ec));
    if (!dir) {
        std::fputs("vrek-sim: cannot find our FlightGear files (flightgear/Protocol/vrek.xml) "
                   "beside the program; build the project first\n",
                   stderr);
        return 1;
    }
    for (const std::string& arg :
         fgs::LaunchArgs(*dir, fg.propsPort != 0 ? fg.propsPort : fgs::kDefaultPropsPort,
                         fg.streamPort != 0 ? fg.streamPort : fgs::kDefaultStreamPort)) {
        std::printf("%s\n", arg.c_str());
    }
    return 0;
}

} // namespace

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
        return PrintFlightGearArgs(parsed.options.flightgear);
    }
#ifdef VREK_SIM_WINDOW
    if (!parsed.options.headless) {
        return simulator::window::RunWithWindow(parsed.options, argc, argv);
    }
#endif
    return simulator::RunSimulator(parsed.options);
}

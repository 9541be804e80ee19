// The command line of vrek-sim.
#pragma once

#include "simulator/FlightGearOptions.h"
#include "simulator/XPlaneOptions.h"
#include "simulator/server/StandIn.h"

#include <cstdint>
#include <string>

namespace simulator {

struct Options {
    std::uint16_t port = 5557;
    bool headless = false;
    bool frozen = false;
    std::string runwaysPath = "r4.csv";
    std::string pilot = "smooth";
    bool pilotGiven = false; // --pilot on the command line: with --flightgear, who flies
    double rate = 1.0;
    std::uint32_t seed = 0;
    std::string recordPath;                                // empty: no recording
    const server::StandIn* as = &server::DefaultStandIn(); // the simulator it stands in for
    FlightGearOptions flightgear;
    XPlaneOptions xplane;
};

enum class ParseOutcome { Run, Help, Error };

struct ParsedOptions {
    ParseOutcome outcome = ParseOutcome::Run;
    Options options;
    std::string error;
};

ParsedOptions ParseOptions(int argc, char** argv);
const char* UsageText();

// What a rate other than 1 does to the trainer's grades, said on the window and in the
// listening event; empty at real time.
std::string RateNote(double rate);

} // namespace simulator

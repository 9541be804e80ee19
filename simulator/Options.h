// The command line of vrek-sim.
#pragma once

#include <cstdint>
#include <string>

namespace vreksim {

struct Options {
    std::uint16_t port = 5557;
    bool headless = false;
    bool frozen = false;
};

enum class ParseOutcome { Run, Help, Error };

struct ParsedOptions {
    ParseOutcome outcome = ParseOutcome::Run;
    Options options;
    std::string error;
};

ParsedOptions ParseOptions(int argc, char** argv);
const char* UsageText();

} // namespace vreksim

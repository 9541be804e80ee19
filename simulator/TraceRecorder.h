// --record FILE: every flight sample and localizer sample served to the first client that asks
// for them, as the lines `vrek-tool grade` replays, timed by the simulator's clock.
#pragma once

#include "simulator/ServedAircraft.h"
#include "simulator/server/DataDefinition.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace simulator {

class TraceRecorder {
public:
    // False, with the reason, when the file cannot be written.
    bool Open(const std::string& path, std::string& error);

    // One element of `def` served to `client` from `a`; kept when it is the first client's
    // flight or localizer sample.
    void Served(int client, const server::DataDefinition& def, const ServedAircraft& a,
                std::int64_t timeMs);

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    int client_ = 0; // the first client seen, 0 before it
};

} // namespace simulator

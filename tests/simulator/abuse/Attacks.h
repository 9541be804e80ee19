// The attacks on a running vrek-sim, each from connections of its own: many clients, silent
// ones, broken packets, huge definitions and request counts, readers that stop, long and many
// texts, placements and METARs that are no good. Each runs for a few seconds at most and says
// what load it put on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vrektest {

struct Attack {
    const char* name;
    std::function<std::string(std::uint16_t port)> run; // the load, in words
};

const std::vector<Attack>& Attacks();

} // namespace vrektest

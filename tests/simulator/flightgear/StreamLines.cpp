#include "tests/simulator/flightgear/StreamLines.h"

#include "simulator/flightgear/StreamFields.h"

#include <atomic>

namespace fgtest {

std::string Line(const std::map<std::string, std::string>& values) {
    // Two flight-model steps of 1/120 s a line, as fgfs runs at 60 frames a second. A fake fgfs's
    // own thread makes lines too, beside the test's.
    static std::atomic<long> steps{0};
    const long now = steps.fetch_add(2) + 2;
    std::map<std::string, std::string> all = values;
    all.emplace(kSimTime, std::to_string(static_cast<double>(now) / 120.0));
    std::string line;
    for (const auto& field : simulator::flightgear::StreamFields()) {
        if (!line.empty()) {
            line.push_back(',');
        }
        auto it = all.find(std::string(field.property));
        line += it != all.end() ? it->second : "0";
    }
    return line;
}

} // namespace fgtest

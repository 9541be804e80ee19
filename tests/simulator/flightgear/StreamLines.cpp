#include "tests/simulator/flightgear/StreamLines.h"

#include "simulator/flightgear/StreamFields.h"

namespace fgtest {

std::string Line(const std::map<std::string, std::string>& values) {
    std::string line;
    for (const auto& field : simulator::flightgear::StreamFields()) {
        if (!line.empty()) {
            line.push_back(',');
        }
        auto it = values.find(std::string(field.property));
        line += it != values.end() ? it->second : "0";
    }
    return line;
}

} // namespace fgtest

// vrek-tool grade run over a recorded trace, its report blocks read back row by row.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace simulator::flight::testing {

struct GradeRow {
    std::string value;
    std::string grade;
};
using GradeBlock = std::map<std::string, GradeRow>;

// One block per landing report vrek-tool printed, each row by its label; empty when the tool
// failed (and the test is told).
std::vector<GradeBlock> GradeRecordedTrace(const std::filesystem::path& trace);

} // namespace simulator::flight::testing

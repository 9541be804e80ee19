/*
 * Runs the grading tool through the shell with its output sent to a file beside the trace, then
 * parses that file. A "<Landing Report>" line opens a new block, and the tab-separated rows after
 * it fill the newest block.
 */
#include "tests/simulator/flight/GradeReport.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace simulator::flight::testing {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

} // namespace

std::vector<GradeBlock> GradeRecordedTrace(const std::filesystem::path& trace) {
    std::string command = std::string(std::getenv("VREK_BUILD_DIR")) + "/tools/vrek-tool grade " +
                          trace.string() + " > " + trace.string() + ".out";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(trace.string() + ".out");
    std::vector<GradeBlock> blocks;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<Landing Report>") != std::string::npos) {
            blocks.emplace_back();
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) {
            cells.push_back(Trim(cell));
        }
        // Only lines of exactly four cells are rows: label, value, a third cell that is dropped,
        // and grade. Rows before the first heading have no block and are skipped; a repeated label
        // overwrites the earlier one.
        if (!blocks.empty() && cells.size() == 4) {
            blocks.back()[cells[0]] = {cells[1], cells[3]};
        }
    }
    return blocks;
}

} // namespace simulator::flight::testing

// Runs the built vrek-tool with arguments and collects what it printed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The tool lies in the build folder named by VREK_BUILD_DIR; no shell is involved. A non-zero
// `addressSpaceBytes` limits the tool's address space (an allocation beyond it fails).
ToolRun RunVrekTool(const std::vector<std::string>& arguments, std::size_t addressSpaceBytes = 0);

// A file of the source tree, from VREK_SOURCE_DIR.
std::string SourcePath(const std::string& relative);

// The source and build folders the test runner names (VREK_SOURCE_DIR, VREK_BUILD_DIR); the
// working directory when it names none.
#pragma once

#include <filesystem>

namespace vrektest {

std::filesystem::path SourceDir();
std::filesystem::path BuildDir();

} // namespace vrektest

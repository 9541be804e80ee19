#include "tests/support/BuildTree.h"

#include <cstdlib>

namespace vrektest {

namespace {

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::current_path();
}

} // namespace

std::filesystem::path SourceDir() {
    return FromEnvironment("VREK_SOURCE_DIR");
}

std::filesystem::path BuildDir() {
    return FromEnvironment("VREK_BUILD_DIR");
}

} // namespace vrektest

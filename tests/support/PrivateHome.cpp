#include "tests/support/PrivateHome.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace vrektest {

namespace {

// Each variable and the folder under the private home it names; the runtime folder is the
// owner's alone, as its users require.
const std::pair<const char*, const char*> kFolders[] = {
    {"XDG_CONFIG_HOME", ".config"},     {"XDG_DATA_HOME", ".local/share"},
    {"XDG_STATE_HOME", ".local/state"}, {"XDG_CACHE_HOME", ".cache"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

} // namespace

PrivateHome::PrivateHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vrek-home-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    setenv("HOME", path_.c_str(), 1);
    for (const auto& [variable, folder] : kFolders) {
        const std::filesystem::path path = path_ / folder;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        setenv(variable, path.c_str(), 1);
    }
}

PrivateHome::~PrivateHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace vrektest

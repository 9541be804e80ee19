#include "tests/support/TrainerProcess.h"

#include "tests/support/BuildTree.h"

#include <utility>

namespace vrektest {

TrainerProcess::TrainerProcess(const std::filesystem::path& folder, std::vector<std::string> env)
    : ChildProcess({DefaultPath()}, std::move(env), folder.string()) {}

std::string TrainerProcess::DefaultPath() {
    return (BuildDir() / "app" / "Vrek1").string();
}

} // namespace vrektest

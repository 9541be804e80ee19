// The trainer as a program of its own, the build's app/Vrek1, started in `folder` (where it
// reads r4.csv and SimConnect.cfg and writes its report file) with `env` added to the
// environment, on the offscreen platform unless `env` names another.
#pragma once

#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vrektest {

class TrainerProcess : public ChildProcess {
public:
    explicit TrainerProcess(const std::filesystem::path& folder,
                            std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"});

    static std::string DefaultPath();
};

} // namespace vrektest

// A measuring rig: a scratch folder to work in (SimConnect.cfg naming the simulator, a small
// runway file) and vrek-sim flying headless on a free port.
#pragma once

#include "tests/support/SimProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vrekbench {

// The test runway the aircraft flies to, and the trainer's default airport, whose lookup at its
// start would otherwise stop it at a message box.
inline constexpr const char* kTestRunways =
    "TEST,0360,37.000000,127.000000,20,8.0,0,110.30,0,-8.0\n"
    "TEST,0180,37.026998,127.000000,20,188.0,0,0,0,-8.0\n"
    "RKSI,0151,37.469000,126.440000,23,153.0,0,110.50,0,-8.0\n";

class Rig {
public:
    // `simPath` is vrek-sim's path; the folder is made under the system's temporary folder.
    explicit Rig(const std::string& simPath);
    ~Rig();

    bool ready() const { return sim_ && sim_->started(); }
    vrektest::SimProcess& sim() { return *sim_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Writes SimConnect.cfg naming `port` (the simulator's when 0) into the folder.
    void WriteConfig(std::uint16_t port = 0) const;
    // Makes the folder the working directory, where the client library looks for its file.
    void EnterFolder() const;

private:
    std::filesystem::path folder_;
    std::unique_ptr<vrektest::SimProcess> sim_;
};

} // namespace vrekbench

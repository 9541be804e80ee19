#include "bench/paths/Rig.h"

#include <fstream>
#include <unistd.h>

namespace vrekbench {

Rig::Rig(const std::string& simPath)
    : folder_(std::filesystem::temp_directory_path() /
              ("vrek-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "r4.csv") << kTestRunways;
    sim_ = std::make_unique<vrektest::SimProcess>(
        std::vector<std::string>{"--runways", (folder_ / "r4.csv").string()}, simPath,
        vrektest::SimFlight::Flying);
    WriteConfig();
}

Rig::~Rig() {
    if (sim_ && sim_->started()) {
        sim_->Quit();
    }
    sim_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void Rig::WriteConfig(std::uint16_t port) const {
    std::ofstream(folder_ / "SimConnect.cfg")
        << "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort="
        << (port != 0 ? port : sim_->port()) << "\n";
}

void Rig::EnterFolder() const {
    std::filesystem::current_path(folder_);
}

} // namespace vrekbench

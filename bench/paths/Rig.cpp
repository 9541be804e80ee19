#include "bench/paths/Rig.h"

#include "tests/support/ClientFolder.h"

namespace vrekbench {

Rig::Rig(const std::string& simPath) {
    const std::string runways = folder_.Write("r4.csv", kTestRunways);
    sim_ = std::make_unique<vrektest::SimProcess>(std::vector<std::string>{"--runways", runways},
                                                  simPath, vrektest::SimFlight::Flying);
    WriteConfig();
}

Rig::~Rig() {
    if (sim_ && sim_->started()) {
        sim_->Quit();
    }
    sim_.reset();
}

void Rig::WriteConfig(std::uint16_t port) const {
    vrektest::PointClientAt(folder_.Path(), port != 0 ? port : sim_->port());
}

void Rig::EnterFolder() const {
    std::filesystem::current_path(folder_.Path());
}

} // namespace vrekbench

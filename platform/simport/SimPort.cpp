#include "platform/simport/SimPort.h"

#include <atomic>

namespace platform::simport {

namespace {

class NoSimulatorPort final : public SimPort {
public:
    bool IsConnected() override { return false; }
    void PlaceUserAircraft(const StartPosition&) override {}
    void RequestFlightSamples(std::uint32_t) override {}
    void RequestLocalizerSample() override {}
    bool SetGlobalWeather(const std::string&, std::uint32_t) override { return false; }
    void ShowText(const std::string&, float) override {}
};

NoSimulatorPort g_noSimulator;
// Read on both threads; installed on the window thread before the link thread starts.
std::atomic<SimPort*> g_port{&g_noSimulator};

} // namespace

SimPort& CurrentSimPort() {
    return *g_port.load();
}

void InstallSimPort(SimPort* port) {
    g_port.store(port != nullptr ? port : &g_noSimulator);
}

} // namespace platform::simport

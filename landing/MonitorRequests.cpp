#include "landing/LandingMonitor.h"
#include "platform/simport/SimPort.h"

void RenewFlightSamples(std::uint32_t origin) {
    platform::simport::CurrentSimPort().RequestFlightSamples(origin);
}

void RequestLocalizerSample() {
    platform::simport::CurrentSimPort().RequestLocalizerSample();
}

#include "tests/simulator/flight/TrainerFlight.h"

#include "simlink/SimIds.h"
#include "tests/support/SimClient.h"

namespace simulator::flight::testing {

bool FlyLikeTheTrainer(vrektest::SimProcess& sim, const StartPosition& start, const char* metar,
                       bool untilStopped, std::chrono::milliseconds timeout,
                       const SampleHandler& onSample) {
    std::unique_ptr<vrektest::SimClient> client = vrektest::OpenFlightClient();
    if (!client) {
        return false;
    }
    client->SetWeather(metar);
    client->Place({start.Latitude, start.Longitude, start.Altitude, start.Pitch, start.Bank,
                   start.Heading, start.OnGround, start.Airspeed});
    bool onFinal = false; // seen airborne below 300 ft, as the trainer's monitor waits for
    bool askedLocalizer = false;
    auto sample = [&](SIMCONNECT_DATA_REQUEST_ID request, const double* values) {
        if (request != REQ_FLIGHT) {
            return;
        }
        if (onSample) {
            onSample(values);
        }
        const bool onGround = values[5] != 0.0;
        onFinal = onFinal || (!onGround && values[1] < 300.0);
        // Only a touchdown counts: samples from before the placement may be on the ground too.
        if (onGround && onFinal && !askedLocalizer) {
            askedLocalizer = true;
            client->RequestLocalizerOnce();
        }
    };
    auto stopped = [&] {
        return untilStopped &&
               sim.WaitFor(vrektest::IsEvent("stopped"), std::chrono::milliseconds(0)).has_value();
    };
    const bool ended = client->Read(timeout, sample, stopped);
    const bool quit = client->QuitSeen();
    client->Close();
    return untilStopped ? ended : !quit;
}

} // namespace simulator::flight::testing

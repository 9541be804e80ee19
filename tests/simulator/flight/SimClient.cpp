#include "tests/simulator/flight/SimClient.h"

#include "platform/simconnect/SimConnect.h"
#include "simlink/SimLink.h"
#include "tests/simulator/flight/FlightFixture.h"

#include <cstdlib>
#include <fstream>
#include <thread>

namespace simulator::flight::testing {

namespace {

struct FlightState {
    HANDLE handle = nullptr;
    bool onFinal = false; // seen airborne below 300 ft, as the trainer's monitor waits for
    bool askedLocalizer = false;
    bool quit = false;
    const SampleHandler* onSample = nullptr;
};

void Dispatch(SIMCONNECT_RECV* data, DWORD, void* context) {
    auto* state = static_cast<FlightState*>(context);
    if (data->dwID == SIMCONNECT_RECV_ID_QUIT) {
        state->quit = true;
        return;
    }
    if (data->dwID != SIMCONNECT_RECV_ID_SIMOBJECT_DATA) {
        return;
    }
    auto* object = reinterpret_cast<SIMCONNECT_RECV_SIMOBJECT_DATA*>(data);
    const double* values = reinterpret_cast<const double*>(&object->dwData);
    if (object->dwRequestID != REQ_FLIGHT) {
        return;
    }
    if (*state->onSample) {
        (*state->onSample)(values);
    }
    const bool onGround = values[5] != 0.0;
    state->onFinal = state->onFinal || (!onGround && values[1] < 300.0);
    // Only a touchdown counts: samples from before the placement may be on the ground too.
    if (onGround && state->onFinal && !state->askedLocalizer) {
        state->askedLocalizer = true;
        SimConnect_RequestDataOnSimObject(state->handle, REQ_LOCALIZER, DEF_LOCALIZER,
                                          SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_ONCE, 0, 0,
                                          0, 0);
    }
}

void Define(HANDLE h) {
    SimConnect_AddToDataDefinition(h, DEF_INIT_POSITION, "Initial Position", nullptr,
                                   SIMCONNECT_DATATYPE_INITPOSITION, 0.0f, SIMCONNECT_UNUSED);
    AddFlightSampleData(h, DEF_FLIGHT);
    AddLocalizerSampleData(h, DEF_LOCALIZER);
}

} // namespace

ClientFolder::ClientFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vrek-fly-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
    std::ofstream(path_ / "r4.csv") << kFixtureRunways;
}

ClientFolder::~ClientFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ClientFolder::PointAt(std::uint16_t port) const {
    std::ofstream(path_ / "SimConnect.cfg")
        << "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=" << port << "\n";
}

HANDLE OpenFlightClient() {
    HANDLE h = nullptr;
    if (FAILED(SimConnect_Open(&h, "Vrek1", nullptr, 0, nullptr, 0))) {
        return nullptr;
    }
    Define(h);
    SimConnect_RequestDataOnSimObject(h, REQ_FLIGHT, DEF_FLIGHT, SIMCONNECT_OBJECT_ID_USER,
                                      SIMCONNECT_PERIOD_VISUAL_FRAME, 0, 0, 0, 0);
    return h;
}

void ReadFor(HANDLE h, std::chrono::milliseconds time) {
    FlightState ignored;
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        SimConnect_CallDispatch(
            h, [](SIMCONNECT_RECV*, DWORD, void*) {}, &ignored);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool FlyLikeTheTrainer(vrektest::SimProcess& sim, const StartPosition& start, const char* metar,
                       bool untilStopped, std::chrono::milliseconds timeout,
                       const SampleHandler& onSample) {
    FlightState state;
    state.onSample = &onSample;
    state.handle = OpenFlightClient();
    if (state.handle == nullptr) {
        return false;
    }
    HANDLE h = state.handle;
    SimConnect_WeatherSetModeGlobal(h);
    SimConnect_WeatherSetObservation(h, 0, metar);
    SIMCONNECT_DATA_INITPOSITION position{start.Latitude, start.Longitude, start.Altitude,
                                          start.Pitch,    start.Bank,      start.Heading,
                                          start.OnGround, start.Airspeed};
    SimConnect_SetDataOnSimObject(h, DEF_INIT_POSITION, SIMCONNECT_OBJECT_ID_USER, 0, 0,
                                  sizeof position, &position);
    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool ended = false;
    while (!ended && !state.quit && std::chrono::steady_clock::now() < deadline) {
        SimConnect_CallDispatch(h, &Dispatch, &state);
        ended = untilStopped &&
                sim.WaitFor(vrektest::IsEvent("stopped"), std::chrono::milliseconds(0)).has_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SimConnect_Close(h);
    return untilStopped ? ended : !state.quit;
}

} // namespace simulator::flight::testing

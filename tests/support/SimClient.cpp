#include "tests/support/SimClient.h"

#include "simlink/SimLink.h"

#include <thread>

namespace vrektest {

namespace {

constexpr SIMCONNECT_CLIENT_EVENT_ID kTextEvent = 7;
constexpr float kTextSeconds = 5.0f;

} // namespace

SimClient::SimClient() {
    HANDLE opened = nullptr;
    if (SUCCEEDED(SimConnect_Open(&opened, "Vrek1", nullptr, 0, nullptr, 0))) {
        handle_ = opened;
    }
}

SimClient::~SimClient() {
    Close();
}

HANDLE SimClient::Release() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
}

void SimClient::Close() {
    if (handle_ != nullptr) {
        SimConnect_Close(handle_);
        handle_ = nullptr;
    }
}

void SimClient::DefineLikeTheTrainer() {
    SimConnect_AddToDataDefinition(handle_, DEF_INIT_POSITION, "Initial Position", nullptr,
                                   SIMCONNECT_DATATYPE_INITPOSITION, 0.0f, SIMCONNECT_UNUSED);
    AddFlightSampleData(handle_, DEF_FLIGHT);
    AddLocalizerSampleData(handle_, DEF_LOCALIZER);
}

void SimClient::RequestFlightSamples() {
    SimConnect_RequestDataOnSimObject(handle_, REQ_FLIGHT, DEF_FLIGHT, SIMCONNECT_OBJECT_ID_USER,
                                      SIMCONNECT_PERIOD_VISUAL_FRAME, 0, 0, 0, 0);
}

void SimClient::RequestLocalizerOnce() {
    SimConnect_RequestDataOnSimObject(handle_, REQ_LOCALIZER, DEF_LOCALIZER,
                                      SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_ONCE, 0, 0, 0,
                                      0);
}

bool SimClient::Place(const SIMCONNECT_DATA_INITPOSITION& position) {
    SIMCONNECT_DATA_INITPOSITION sent = position;
    return SUCCEEDED(SimConnect_SetDataOnSimObject(
        handle_, DEF_INIT_POSITION, SIMCONNECT_OBJECT_ID_USER, 0, 0, sizeof sent, &sent));
}

bool SimClient::SetWeather(const std::string& metar) {
    return SUCCEEDED(SimConnect_WeatherSetModeGlobal(handle_)) &&
           SUCCEEDED(SimConnect_WeatherSetObservation(handle_, 0, metar.c_str()));
}

bool SimClient::Print(const std::string& text) {
    std::string sent = text;
    return SUCCEEDED(SimConnect_Text(handle_, SIMCONNECT_TEXT_TYPE_PRINT_WHITE, kTextSeconds,
                                     kTextEvent, static_cast<DWORD>(sent.size() + 1), sent.data()));
}

bool SimClient::MapClientEvent(SIMCONNECT_CLIENT_EVENT_ID id, const char* simEvent) {
    return SUCCEEDED(SimConnect_MapClientEventToSimEvent(handle_, id, simEvent));
}

void SimClient::Deliver(SIMCONNECT_RECV* data, DWORD, void* context) {
    auto* self = static_cast<SimClient*>(context);
    if (data->dwID == SIMCONNECT_RECV_ID_QUIT) {
        self->quit_ = true;
        return;
    }
    if (data->dwID != SIMCONNECT_RECV_ID_SIMOBJECT_DATA || self->onSample_ == nullptr ||
        !*self->onSample_) {
        return;
    }
    const auto* object = reinterpret_cast<const SIMCONNECT_RECV_SIMOBJECT_DATA*>(data);
    (*self->onSample_)(object->dwRequestID, reinterpret_cast<const double*>(&object->dwData));
}

bool SimClient::Read(std::chrono::milliseconds time, const SampleHandler& onSample,
                     const std::function<bool()>& done) {
    onSample_ = &onSample;
    const auto end = std::chrono::steady_clock::now() + time;
    bool held = false;
    while (!held && !quit_ && std::chrono::steady_clock::now() < end) {
        SimConnect_CallDispatch(handle_, &SimClient::Deliver, this);
        held = done && done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    onSample_ = nullptr;
    return held;
}

void SimClient::DispatchTo(DispatchProc proc, void* context) {
    SimConnect_CallDispatch(handle_, proc, context);
}

std::unique_ptr<SimClient> OpenFlightClient() {
    auto client = std::make_unique<SimClient>();
    if (!client->Open()) {
        return nullptr;
    }
    client->DefineLikeTheTrainer();
    client->RequestFlightSamples();
    return client;
}

} // namespace vrektest

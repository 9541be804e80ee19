#include "tests/approach/SimConnection.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

constexpr DWORD kFenceEventBase = 9000; // client events no test otherwise uses

} // namespace

SimConnection::SimConnection() {
    if (!sim.started()) {
        ADD_FAILURE() << "vrek-sim did not start";
        return;
    }
    folder.Write("SimConnect.cfg", "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=" +
                                       std::to_string(sim.port()) + "\n");
    here.emplace(folder.Path());
    HANDLE opened = nullptr;
    const HRESULT hr = SimConnect_Open(&opened, "Vrek1", nullptr, 0, nullptr, 0);
    if (FAILED(hr)) {
        ADD_FAILURE() << "cannot open a connection to vrek-sim on port " << sim.port();
        return;
    }
    handle = opened;
}

SimConnection::~SimConnection() {
    if (handle != nullptr) {
        SimConnect_Close(handle);
    }
    here.reset();
}

std::vector<nlohmann::json> SimConnection::CallsBeforeFence() {
    const DWORD fence = kFenceEventBase + fences++;
    EXPECT_TRUE(SUCCEEDED(SimConnect_MapClientEventToSimEvent(handle, fence, "")));
    const auto seen = sim.WaitFor(
        [fence](const nlohmann::json& e) {
            return e.value("event", "") == "call" &&
                   e.value("op", "") == "MapClientEventToSimEvent" &&
                   e.value("event_id", 0u) == fence;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(seen) << "the simulator never logged the fence";
    std::vector<nlohmann::json> calls;
    for (const nlohmann::json& e : sim.Events()) {
        if (e.is_object() && e.value("event", "") == "call") {
            if (e.value("op", "") == "MapClientEventToSimEvent" &&
                e.value("event_id", 0u) >= kFenceEventBase) {
                if (e.value("event_id", 0u) == fence) {
                    break;
                }
                continue;
            }
            calls.push_back(e);
        }
    }
    return calls;
}

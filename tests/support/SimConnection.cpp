#include "tests/support/SimConnection.h"

#include <chrono>
#include <gtest/gtest.h>

namespace vrektest {

namespace {

constexpr DWORD kFenceEventBase = 9000; // client events no test otherwise uses

} // namespace

SimConnection::SimConnection() {
    if (!sim_.started()) {
        ADD_FAILURE() << "vrek-sim did not start";
        return;
    }
    folder_.PointAt(sim_.port());
    client_ = std::make_unique<SimClient>();
    if (!client_->Open()) {
        ADD_FAILURE() << "cannot open a connection to vrek-sim on port " << sim_.port();
    }
}

SimConnection::~SimConnection() = default;

std::vector<nlohmann::json> SimConnection::CallsBeforeFence() {
    const DWORD fence = kFenceEventBase + fences_++;
    EXPECT_TRUE(client_->MapClientEvent(fence, ""));
    const auto seen = sim_.WaitFor(
        [fence](const nlohmann::json& e) {
            return e.value("event", "") == "call" &&
                   e.value("op", "") == "MapClientEventToSimEvent" &&
                   e.value("event_id", 0u) == fence;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(seen) << "the simulator never logged the fence";
    std::vector<nlohmann::json> calls;
    for (const nlohmann::json& e : sim_.Events()) {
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

} // namespace vrektest

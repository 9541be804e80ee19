#include "tests/simlink/LinkFixture.h"

#include "approach/Approach.h"
#include "landing/Landing.h"
#include "simlink/LinkState.h"
#include "simlink/SimLink.h"

#include <thread>

using namespace std::chrono_literals;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void LinkTest::SetUp() {
    ResetLinkStateForTest();
    ResetStartPositionForTest();
    ResetLandingMonitorForTest();
    SetLinkNotifier(&recorder);
}

void LinkTest::TearDown() {
    StopLinkThread();
    SetLinkNotifier(nullptr);
    SetLocalClock(nullptr);
}

void LinkTest::StartSimulator(std::vector<std::string> args) {
    sim = std::make_unique<vrektest::SimProcess>(std::move(args));
    ASSERT_TRUE(sim->started()) << "vrek-sim did not report listening";
    config.PointAt(sim->port());
}

void LinkTest::StartConnected(std::vector<std::string> args) {
    StartSimulator(std::move(args));
    StartLinkThread();
    ASSERT_TRUE(recorder.WaitForStatus(kConnected, 10s));
}

std::vector<nlohmann::json> LinkTest::Calls() const {
    std::vector<nlohmann::json> calls;
    for (nlohmann::json event : sim->Events()) {
        if (vrektest::IsEvent("call")(event)) {
            event.erase("event");
            event.erase("client");
            event.erase("send_id");
            calls.push_back(std::move(event));
        }
    }
    return calls;
}

bool LinkTest::WaitForCalls(const std::string& op, std::size_t count,
                            std::chrono::milliseconds timeout) const {
    return sim->WaitForCount(vrektest::IsEvent("call", {{"op", op}}), count, timeout);
}

// The two paths through the trainer's link: a flight sample from vrek-sim's send to the
// landing monitor's step, and the hot key from vrek-sim to the placement it receives.
#include "bench/paths/LinkPaths.h"

#include "approach/Approach.h"
#include "bench/paths/Measures.h"
#include "bench/paths/RawClient.h"
#include "bench/paths/Rig.h"
#include "landing/Landing.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "simlink/LinkState.h"
#include "simlink/SimIds.h"
#include "simlink/SimLink.h"
#include "tests/support/SimClient.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <thread>

namespace vrekbench {

namespace {

using namespace std::chrono_literals;

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The trainer's dispatch procedure, with the moment each flight sample has advanced the
// monitor noted down.
std::vector<ArrivedSample>* g_monitored = nullptr;

void StampAfterMonitor(SIMCONNECT_RECV* pData, DWORD cbData, void* pContext) {
    SimDispatchProc(pData, cbData, pContext);
    if (pData->dwID == SIMCONNECT_RECV_ID_SIMOBJECT_DATA &&
        static_cast<SIMCONNECT_RECV_SIMOBJECT_DATA*>(pData)->dwRequestID == REQ_FLIGHT) {
        const auto* data = reinterpret_cast<const char*>(
            &static_cast<SIMCONNECT_RECV_SIMOBJECT_DATA*>(pData)->dwData);
        g_monitored->push_back(
            {Clock::now(), std::string(data, sizeof(FlightSample)), std::nullopt});
    }
}

// Samples as the simulator sent them, to `sent`, until `stop`.
void ReceiveReference(RawClient& client, std::atomic<bool>& stop,
                      std::vector<ArrivedSample>& sent) {
    while (!stop) {
        pollfd p{client.fd(), POLLIN, 0};
        if (::poll(&p, 1, 100) == 1 && !client.ReadSamples(Clock::now(), sent)) {
            return;
        }
    }
}

} // namespace

int MeasureSampleToMonitor(const std::string& simPath, double seconds) {
    Rig rig(simPath);
    if (!rig.ready()) {
        return 1;
    }
    rig.EnterFolder();
    RawClient reference(rig.sim().port());
    vrektest::SimClient client;
    if (!reference.connected() || !client.Open()) {
        return 1;
    }
    MarkConnectionOpen(client.Handle());
    RegisterPlacement();
    RegisterFlightData();
    // On a 12 NM final every frame's sample differs from the last, so each one is known again.
    ScriptedPrompts prompts;
    platform::simport::InstallSimPort(&simlink::LinkSimPort());
    if (LoadRunways("TEST", prompts, "r4.csv") != RunwayLookup::Found ||
        !ComputeStartPosition(Pattern12NM, 0)) {
        return 1;
    }
    PlaceAtStartPosition(EVT_CTRLSHIFTA);
    std::vector<ArrivedSample> sent;
    std::vector<ArrivedSample> monitored;
    g_monitored = &monitored;
    std::atomic<bool> stop{false};
    std::thread receiver(ReceiveReference, std::ref(reference), std::ref(stop), std::ref(sent));
    // The link thread's loop: dispatch, then sleep 10 ms.
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        client.DispatchTo(StampAfterMonitor, nullptr);
        std::this_thread::sleep_for(10ms);
    }
    stop = true;
    receiver.join();
    client.Release(); // the link's close, as the trainer's
    CloseConnection();
    // A sample is matched with the latest sending of the same bytes before it was monitored.
    std::multimap<std::string, Clock::time_point> sentAt;
    for (const ArrivedSample& s : sent) {
        sentAt.emplace(s.bytes, s.at);
    }
    for (const ArrivedSample& m : monitored) {
        const auto [first, last] = sentAt.equal_range(m.bytes);
        std::optional<Clock::time_point> best;
        for (auto it = first; it != last; ++it) {
            if (it->second <= m.at && (!best || it->second > *best)) {
                best = it->second;
            }
        }
        if (best) {
            std::printf("%.4f\n", MsBetween(*best, m.at));
        }
    }
    return 0;
}

int MeasureHotKeyToPlacement(const std::string& simPath, int presses) {
    Rig rig(simPath);
    if (!rig.ready()) {
        return 1;
    }
    rig.EnterFolder();
    ScriptedPrompts prompts;
    if (LoadRunways("TEST", prompts, "r4.csv") != RunwayLookup::Found) {
        return 1;
    }
    StartLinkThread();
    vrektest::SimProcess& sim = rig.sim();
    if (!sim.WaitFor(vrektest::IsEvent("call", {{"op", "RequestDataOnSimObject"}}), 10s) ||
        !ComputeStartPosition(Pattern8NM, 0)) {
        StopLinkThread();
        return 1;
    }
    std::mt19937 random(12);
    std::uniform_int_distribution<int> gapMs(5, 45);
    const auto isPlacement = vrektest::IsEvent("call", {{"op", "SetDataOnSimObject"}});
    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
        const std::size_t from = sim.EventCount();
        const auto pressed = Clock::now();
        sim.PressKey("ctrl+shift+A");
        if (sim.WaitFor(isPlacement, 2s, from)) {
            latencies.push_back(MsBetween(pressed, Clock::now()));
        }
    }
    StopLinkThread();
    for (double ms : latencies) {
        std::printf("%.4f\n", ms);
    }
    return latencies.size() == static_cast<std::size_t>(presses) ? 0 : 1;
}

} // namespace vrekbench

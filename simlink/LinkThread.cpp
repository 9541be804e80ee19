// The link thread: one connection per run, from the first attempt to the close.
#include "platform/simconnect/OpenStop.h"
#include "simlink/SimLink.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kRetryInterval{3000};
constexpr milliseconds kQuitCheckSlice{20};
constexpr milliseconds kDispatchInterval{10};

void ReportStatus(const char* text) {
    SetStatusText(text);
    if (LinkNotifier* notifier = GetLinkNotifier()) {
        notifier->PostStatusNotice();
    }
}

// Waits until `until` in short slices so a raised g_bQuit ends the wait promptly.
void WaitBeforeRetry(steady_clock::time_point until) {
    while (!g_bQuit.load()) {
        const auto left = until - steady_clock::now();
        if (left <= steady_clock::duration::zero()) {
            return;
        }
        std::this_thread::sleep_for(std::min<steady_clock::duration>(left, kQuitCheckSlice));
    }
}

// Tries to open until the simulator answers; false when g_bQuit is raised first. Attempts
// start kRetryInterval apart however long a failed one took. An open in progress watches
// g_bQuit too, so the window's close never waits out its connect or its wait for the
// simulator's answer.
bool OpenConnection(HANDLE& handle) {
    simconnect::SetOpenStopFlag(&g_bQuit);
    while (!g_bQuit.load()) {
        const auto started = steady_clock::now();
        if (SUCCEEDED(SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 0))) {
            return true;
        }
        WaitBeforeRetry(started + kRetryInterval);
    }
    return false;
}

// Everything is registered (and the start position disarmed) before the window can see the
// link connected, so an arming made on Set! is never undone by the registration.
void RegisterAll() {
    RegisterPlacement();
    RegisterFlightData();
    RegisterPositionData();
    RegisterLocalizerData();
}

void RunDispatchLoop() {
    while (!g_bQuit.load()) {
        SimConnect_CallDispatch(g_hSimConnect.load(), SimDispatchProc, nullptr);
        std::this_thread::sleep_for(kDispatchInterval);
    }
}

} // namespace

DWORD LinkThreadProc(void* /*pParam*/) {
    ReportStatus("NOT connected with FSX!");
    g_bConnected.store(false);
    HANDLE handle = nullptr;
    if (!OpenConnection(handle)) {
        return 0; // ended while connecting: nothing was opened, so nothing is closed
    }
    MarkConnectionOpen(handle);
    RegisterAll();
    ReportStatus("Connected with FSX!");
    g_bConnected.store(true);
    RunDispatchLoop();
    CloseConnection();
    ReportStatus("Disconnected with FSX!");
    g_bConnected.store(false);
    return 0;
}

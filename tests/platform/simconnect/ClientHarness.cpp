/*
 * Writes the client's configuration, opens a connection through it and pumps dispatches into a
 * Recorder. The configuration goes to the current directory, so a test must enter its private
 * folder before writing or opening. Both dispatch loops pass the Recorder as the context pointer,
 * which is how the static procedure finds it again.
 */
#include "tests/platform/simconnect/ClientHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#endif

namespace simconnect_test {

namespace fs = std::filesystem;

void WriteConfig(std::string_view text) {
    // The temporary stream closes at the end of this statement, so the file is complete before an
    // open reads it.
    std::ofstream("SimConnect.cfg", std::ios::binary | std::ios::trunc) << text;
}

void WriteConfigFor(std::uint16_t port) {
    vrektest::PointClientAt(fs::current_path(), port);
}

HANDLE OpenTo(std::uint16_t port) {
    WriteConfigFor(port);
    HANDLE handle = nullptr;
    if (FAILED(SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 0))) {
        return nullptr;
    }
    return handle;
}

void Recorder::Proc(SIMCONNECT_RECV* data, DWORD size, void* context) {
    auto* self = static_cast<Recorder*>(context);
    // With &= a single bad message leaves the flag false for good.
    self->allAligned &= reinterpret_cast<std::uintptr_t>(data) % 8 == 0;
    self->allSizesMatch &= data->dwSize == size;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    self->messages.emplace_back(bytes, bytes + size);
}

// Running out of time is not reported, so the caller has to check how many messages were recorded.
void DispatchUntil(HANDLE handle, Recorder& recorder, std::size_t n,
                   std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (recorder.messages.size() < n && std::chrono::steady_clock::now() < deadline) {
        SimConnect_CallDispatch(handle, &Recorder::Proc, &recorder);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void DispatchFor(HANDLE handle, Recorder& recorder, std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        SimConnect_CallDispatch(handle, &Recorder::Proc, &recorder);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

#ifdef _WIN32
// Sockets and files alike are handles of the process.
std::size_t OpenFileDescriptors() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}
#else
// The iterator's own descriptor is counted too, so only differences between two calls mean
// anything.
std::size_t OpenFileDescriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++n;
    }
    return n;
}
#endif

} // namespace simconnect_test

// What the client library's tests share: opening a connection to a fake server from a private
// working directory (vrektest::ClientFolder, where SimConnect.cfg is looked up), and a dispatch
// procedure that records every message it is handed.
#pragma once

#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/FakeServer.h"
#include "tests/support/ClientFolder.h"

#include <chrono>
#include <string_view>

namespace simconnect_test {

// SimConnect.cfg in the working directory, holding `text` as it is.
void WriteConfig(std::string_view text);
// A SimConnect.cfg whose [SimConnect] section points at 127.0.0.1:port.
void WriteConfigFor(std::uint16_t port);
// Opens under the name "Vrek1" through a SimConnect.cfg pointing at the port; null on failure.
HANDLE OpenTo(std::uint16_t port);

// Every message handed to the procedure, and whether each came in 8-byte aligned storage with
// its size matching the size it states.
struct Recorder {
    std::vector<Bytes> messages;
    bool allAligned = true;
    bool allSizesMatch = true;

    static void Proc(SIMCONNECT_RECV* data, DWORD size, void* context);
};

// Dispatches every few milliseconds until at least n messages have been recorded (or the
// timeout passes).
void DispatchUntil(HANDLE handle, Recorder& recorder, std::size_t n,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Dispatches for a while, for tests that check nothing more arrives.
void DispatchFor(HANDLE handle, Recorder& recorder, std::chrono::milliseconds duration);

std::size_t OpenFileDescriptors();

} // namespace simconnect_test

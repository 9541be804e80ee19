// Our packets against an independent client's: node-simconnect sends one packet of each
// operation to one listener, this library the same calls to another, and the two streams
// must match byte for byte, apart from the send id and, in Open, the version fields (the two
// libraries state different builds).
#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FakeServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that node runs with
// the test's own environment.
extern char** environ;

namespace simconnect_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The calls of capture-packets.js, in its order and with its arguments.
void IssueCalls(HANDLE h) {
    // Results are not checked here: a call that sends nothing leaves the packet count short, and
    // the test stops on that. Neighbouring numeric arguments mostly differ, such as 3, 4, 5 and
    // 11, 12, 13 below, so that two swapped fields change the bytes.
    SimConnect_AddToDataDefinition(h, 2, "GROUND VELOCITY", "Knots", SIMCONNECT_DATATYPE_FLOAT64,
                                   0.5f, 7);
    SimConnect_AddToDataDefinition(h, 0, "Initial Position", nullptr,
                                   SIMCONNECT_DATATYPE_INITPOSITION);
    SimConnect_RequestDataOnSimObject(h, 1, 2, SIMCONNECT_OBJECT_ID_USER,
                                      SIMCONNECT_PERIOD_VISUAL_FRAME,
                                      SIMCONNECT_DATA_REQUEST_FLAG_CHANGED, 3, 4, 5);
    SIMCONNECT_DATA_INITPOSITION position{37.4602, 126.4407, 2540.5, -0.25, 1.5, 332.75, 0, 160};
    SimConnect_SetDataOnSimObject(h, 0, SIMCONNECT_OBJECT_ID_USER, 0, 0, sizeof position,
                                  &position);
    SimConnect_MapClientEventToSimEvent(h, 1, "My.CTRLSHIFTA");
    SimConnect_MapInputEventToClientEvent(h, 6, "ctrl+shift+A", 1, 11, 12, 13, TRUE);
    SimConnect_SetInputGroupState(h, 6, SIMCONNECT_STATE_ON);
    SimConnect_AddClientEventToNotificationGroup(h, 6, 1, TRUE);
    // An array and not a pointer, so that sizeof counts the 20 characters and the null, 21 bytes
    // in all.
    char text[] = "Perfect! Great! Okay";
    SimConnect_Text(h, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 45.0f, 2, sizeof text, text);
    SimConnect_WeatherSetModeGlobal(h);
    SimConnect_WeatherSetObservation(h, 1, "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
}

// One name for each packet in the order sent: Open comes from OpenTo, the other eleven from
// IssueCalls. The length of this list is also the packet count expected of both clients, so a call
// added to one place must be added to the script, to IssueCalls and here.
const char* const kOperations[] = {
    "Open",
    "AddToDataDefinition",
    "AddToDataDefinition (null units)",
    "RequestDataOnSimObject",
    "SetDataOnSimObject (one INITPOSITION)",
    "MapClientEventToSimEvent",
    "MapInputEventToClientEvent",
    "SetInputGroupState",
    "AddClientEventToNotificationGroup",
    "Text",
    "WeatherSetModeGlobal",
    "WeatherSetObservation",
};
constexpr std::size_t kPacketCount = std::size(kOperations);

// Tries the directories of PATH from left to right and returns the first executable match. An
// unset PATH counts as empty and gives nothing.
std::optional<fs::path> FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path == nullptr ? "" : path;
    while (!dirs.empty()) {
        std::size_t colon = dirs.find(':');
        fs::path candidate = fs::path(dirs.substr(0, colon)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        // The last directory has no colon after it. Without this check npos + 1 would wrap to 0
        // and the loop would try the same directory forever.
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    }
    return std::nullopt;
}

// Without VREK_SOURCE_DIR the path is relative to the working directory, so it must be used before
// the test moves to a private folder.
fs::path CaptureScript() {
    const char* source = std::getenv("VREK_SOURCE_DIR");
    return fs::path(source == nullptr ? "." : source) / "tests/integration/node/capture-packets.js";
}

// Runs node on the capture script against the port; the exit status, or -1 when it had to be
// stopped.
int RunNodeAgainst(const fs::path& node, FakeServer& server) {
    // argv needs writable, null-terminated strings, so these copies are kept in locals that
    // outlive the spawn.
    std::string script = CaptureScript().string();
    std::string port = std::to_string(server.port());
    std::string program = node.string();
    char* argv[] = {program.data(), script.data(), port.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    // The connection is closed whether or not all packets came within 20 seconds. A shortfall is
    // left to the caller, which checks the count.
    server.WaitForPackets(kPacketCount, 20s);
    server.CloseClient();
    auto deadline = std::chrono::steady_clock::now() + 20s;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // By now the child has been killed and then waited for, so it does not stay behind as
            // a zombie.
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    // A child ended by a signal has no exit status and gives -1, which the caller takes as a
    // failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The send id, and in Open the four version fields, are where the two clients may differ.
Bytes Comparable(Bytes packet, std::size_t index) {
    // Stops at the packet's end, so a packet that came out too short is compared as it is and
    // fails there, with no write past its storage.
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < packet.size(); ++i) {
            packet[i] = 0;
        }
    };
    blank(12, 16);
    if (index == 0) {
        // Four fields of 4 bytes each, 280 up to but not including 296.
        blank(280, 296);
    }
    return packet;
}

TEST(Conformance, EveryPacketEqualsTheIndependentClients) {
    std::optional<fs::path> node = FindOnPath("node");
    ASSERT_TRUE(node) << "node is not on PATH: run scripts/install-deps";
    ASSERT_TRUE(fs::exists(CaptureScript())) << CaptureScript() << " is missing";

    FakeServer theirs;
    int exitStatus = RunNodeAgainst(*node, theirs);
    std::vector<Bytes> expected = theirs.Packets();
    ASSERT_EQ(exitStatus, 0) << "node-simconnect did not run through (see its output above; "
                                "scripts/install-deps installs it)";
    // Both counts are asserted before the loop below, which indexes the two lists and the names
    // together.
    ASSERT_EQ(expected.size(), kPacketCount);

    // Made only after node has run, since the script's path may be relative to the directory the
    // test started in.
    vrektest::ClientFolder cwd;
    FakeServer ours;
    HANDLE handle = OpenTo(ours.port());
    ASSERT_NE(handle, nullptr);
    IssueCalls(handle);
    std::vector<Bytes> actual = ours.WaitForPackets(kPacketCount);
    SimConnect_Close(handle);
    ASSERT_EQ(actual.size(), kPacketCount);

    for (std::size_t i = 0; i < kPacketCount; ++i) {
        // Does not stop at the first mismatch, so one run names every operation that differs.
        EXPECT_EQ(Comparable(actual[i], i), Comparable(expected[i], i)) << kOperations[i];
        std::cout << "  " << kOperations[i] << ": " << actual[i].size() << " bytes (node "
                  << expected[i].size() << ")\n";
    }
}

} // namespace
} // namespace simconnect_test

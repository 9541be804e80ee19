// Our packets against an independent client's: node-simconnect sends one packet of each
// operation to one listener, this library the same calls to another, and the two streams
// must match byte for byte, apart from the send id. Without a Simulator key the Open's version
// fields differ too (this library states the SP1 build it binds); with each key the client
// must state node-simconnect's protocol, tag and version words for that simulator exactly.
#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FakeServer.h"

#include <cctype>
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

constexpr std::size_t kSendIdOffsetInTest = 12;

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

// Runs node on the capture script against the port at the protocol; the exit status, or -1
// when it had to be stopped.
int RunNodeAgainst(const fs::path& node, FakeServer& server, std::uint32_t protocol) {
    std::string script = CaptureScript().string();
    std::string port = std::to_string(server.port());
    std::string protocolText = std::to_string(protocol);
    std::string program = node.string();
    char* argv[] = {program.data(), script.data(), port.data(), protocolText.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    server.WaitForPackets(kPacketCount, 20s);
    server.CloseClient();
    auto deadline = std::chrono::steady_clock::now() + 20s;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Blank(Bytes& packet, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < packet.size(); ++i) {
        packet[i] = 0;
    }
}

constexpr std::size_t kOpenVersionAt = 280;
constexpr std::size_t kOpenEnd = 296;

// Both clients' streams for the same calls: node-simconnect's at `protocol`, ours through a
// SimConnect.cfg naming `simulator` (none when empty).
struct Streams {
    std::vector<Bytes> theirs;
    std::vector<Bytes> ours;
};

void Capture(std::uint32_t protocol, std::string_view simulator, Streams& streams) {
    std::optional<fs::path> node = FindOnPath("node");
    ASSERT_TRUE(node) << "node is not on PATH: run scripts/install-deps";
    ASSERT_TRUE(fs::exists(CaptureScript())) << CaptureScript() << " is missing";

    FakeServer theirs;
    int exitStatus = RunNodeAgainst(*node, theirs, protocol);
    streams.theirs = theirs.Packets();
    ASSERT_EQ(exitStatus, 0) << "node-simconnect did not run through (see its output above; "
                                "scripts/install-deps installs it)";
    ASSERT_EQ(streams.theirs.size(), kPacketCount);

    vrektest::ClientFolder cwd;
    FakeServer ours;
    vrektest::PointClientAt(cwd.Path(), ours.port(), simulator);
    HANDLE handle = nullptr;
    ASSERT_EQ(SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 0), S_OK);
    IssueCalls(handle);
    streams.ours = ours.WaitForPackets(kPacketCount);
    SimConnect_Close(handle);
    ASSERT_EQ(streams.ours.size(), kPacketCount);
}

// Every packet alike once the send id (and, when `openVersions` is false, the Open's four
// version fields) are blanked out.
void ExpectSameStreams(Streams& streams, bool openVersions) {
    for (std::size_t i = 0; i < kPacketCount; ++i) {
        for (Bytes* packet : {&streams.ours[i], &streams.theirs[i]}) {
            Blank(*packet, kSendIdOffsetInTest, kSendIdOffsetInTest + 4);
            if (i == 0 && !openVersions) {
                Blank(*packet, kOpenVersionAt, kOpenEnd);
            }
        }
        EXPECT_EQ(streams.ours[i], streams.theirs[i]) << kOperations[i];
        std::cout << "  " << kOperations[i] << ": " << streams.ours[i].size() << " bytes (node "
                  << streams.theirs[i].size() << ")\n";
    }
}

TEST(Conformance, EveryPacketEqualsTheIndependentClients) {
    Streams streams;
    ASSERT_NO_FATAL_FAILURE(Capture(3, {}, streams));
    ExpectSameStreams(streams, false);
}

struct SimulatorCase {
    const char* key;
    std::uint32_t protocol;
};

void PrintTo(const SimulatorCase& c, std::ostream* os) {
    *os << "Simulator=" << c.key << " (protocol " << c.protocol << ")";
}

class ConformanceAtSimulator : public ::testing::TestWithParam<SimulatorCase> {};

// Each simulator the key names speaks node-simconnect's protocol for it: the header word of
// every packet, the Open's tag and version words, and from MSFS the input mapping's Ex1 form.
TEST_P(ConformanceAtSimulator, EveryPacketEqualsTheIndependentClients) {
    Streams streams;
    ASSERT_NO_FATAL_FAILURE(Capture(GetParam().protocol, GetParam().key, streams));
    ExpectSameStreams(streams, true);
    EXPECT_EQ(streams.ours[0][4], GetParam().protocol);
}

INSTANTIATE_TEST_SUITE_P(Keys, ConformanceAtSimulator,
                         ::testing::Values(SimulatorCase{"FSX", 3}, SimulatorCase{"FSX-SP2", 4},
                                           SimulatorCase{"P3D", 4}, SimulatorCase{"msfs2020", 5},
                                           SimulatorCase{"MSFS2024", 6}),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string_view(info.param.key)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
} // namespace simconnect_test

// An open watching the program's stop flag: whether it is still connecting or waiting for the
// server's answer, a raised flag ends it at once, failed and with nothing left open.
#include "platform/simconnect/OpenStop.h"

#include "platform/simconnect/SimConnect.h"
#include "tests/platform/ClientHarness.h"
#include "tests/platform/FakeServer.h"
#include "tests/platform/FullListener.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace simconnect_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A stop flag watched by every open for the life of the object.
struct WatchedStop {
    WatchedStop() { simconnect::SetOpenStopFlag(&raised); }
    ~WatchedStop() { simconnect::SetOpenStopFlag(nullptr); }
    std::atomic<bool> raised{false};
};

// Where an open can be held up, and how a test sees that it has got there.
struct PendingOpen {
    std::uint16_t port = 0;
    std::function<bool()> waitUntilPending;
    // True once the server has let go of its side, which lives in this process too.
    std::function<bool()> waitUntilReleased;
    std::shared_ptr<void> server;
};

struct StopCase {
    const char* name;
    std::function<PendingOpen()> make;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

PendingOpen ConnectWithoutAnswer() {
    auto listener = std::make_shared<FullListener>();
    const std::uint16_t port = listener->port();
    const std::size_t fillers = ConnectsAwaitingAnswer(port);
    return {port,
            [port, fillers, filled = listener->filled()] {
                if (!filled) {
                    return false; // the listen queue could not be filled
                }
                const auto until = Clock::now() + 5s;
                while (ConnectsAwaitingAnswer(port) <= fillers) {
                    if (Clock::now() >= until) {
                        return false;
                    }
                    std::this_thread::sleep_for(2ms);
                }
                return true;
            },
            [] { return true; }, listener};
}

PendingOpen OpenWithoutAnswer() {
    FakeServer::Options options;
    options.answerOpen = false;
    auto server = std::make_shared<FakeServer>(std::move(options));
    return {server->port(), [server] { return !server->WaitForPackets(1, 5s).empty(); },
            [server] { return server->WaitForClientGone(); }, server};
}

class StoppedOpen : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedOpen, FailsAtOnceWhenTheFlagIsRaisedAndLeavesNothingOpen) {
    ScopedWorkingDirectory cwd;
    PendingOpen pending = GetParam().make();
    WriteConfigFor(pending.port);
    const std::size_t fdsBefore = OpenFileDescriptors();
    WatchedStop stop;

    Clock::time_point raisedAt{};
    std::thread raiser([&] {
        if (pending.waitUntilPending()) {
            raisedAt = Clock::now();
            stop.raised.store(true);
        }
    });
    HANDLE handle = reinterpret_cast<HANDLE>(0x1);
    const HRESULT hr = SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 0);
    const auto returnedAt = Clock::now();
    raiser.join();

    ASSERT_TRUE(stop.raised.load()) << "the open was never seen pending";
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(handle, nullptr);
    // Well inside the bound the open has without the flag (1 s to connect, 5 s for the answer).
    EXPECT_LT(returnedAt - raisedAt, 500ms)
        << std::chrono::duration<double, std::milli>(returnedAt - raisedAt).count() << " ms";
    EXPECT_TRUE(pending.waitUntilReleased()) << "the server sees the attempt end";
    EXPECT_EQ(OpenFileDescriptors(), fdsBefore) << "a stopped open leaves no socket behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppedOpen,
                         ::testing::Values(StopCase{"WhileConnecting", ConnectWithoutAnswer},
                                           StopCase{"WhileAwaitingTheAnswer", OpenWithoutAnswer}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoppedOpen, DoesNotEvenConnectWhileTheFlagIsUp) {
    ScopedWorkingDirectory cwd;
    FakeServer server;
    WriteConfigFor(server.port());
    WatchedStop stop;
    stop.raised.store(true);

    HANDLE handle = reinterpret_cast<HANDLE>(0x1);
    EXPECT_EQ(SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 0), E_FAIL);
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(server.WaitForClient(200ms));
}

TEST(StoppedOpen, OpensAsUsualWhileTheFlagIsDown) {
    ScopedWorkingDirectory cwd;
    FakeServer server;
    WatchedStop stop;
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(SimConnect_Close(handle), S_OK);
}

} // namespace
} // namespace simconnect_test

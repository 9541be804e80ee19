// A server that answers the open and then stops reading, as a simulator that hangs does: a send
// returns at once while what the socket cannot take waits in the connection; once that passes
// its limit the connection ends, and the next dispatch tells the program once, as a quit notice.
#include "platform/simconnect/SimConnect.h"
#include "tests/platform/ClientHarness.h"
#include "tests/platform/FakeServer.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace simconnect_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Far more than the kernel holds for one loopback connection and the client's limit together.
constexpr std::size_t kMostSent = 64u << 20;

HRESULT SendText(HANDLE handle, std::string& text) {
    return SimConnect_Text(handle, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 45.0f, 2,
                           static_cast<DWORD>(text.size() + 1), text.data());
}

TEST(StoppedReader, SendsNeverWaitAndTheOverflowEndsTheConnectionOnce) {
    ScopedWorkingDirectory cwd;
    FakeServer::Options options;
    options.readAfterOpen = false;
    FakeServer server(options);
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);

    std::string text(60000, 'x');
    std::size_t sent = 0;
    Clock::duration slowest{};
    HRESULT hr = S_OK;
    while (sent < kMostSent) {
        const auto before = Clock::now();
        hr = SendText(handle, text);
        slowest = std::max(slowest, Clock::now() - before);
        if (FAILED(hr)) {
            break;
        }
        sent += text.size();
    }
    EXPECT_TRUE(FAILED(hr)) << "still taking packets after " << sent << " bytes";
    EXPECT_LT(slowest, 100ms) << "a send waited "
                              << std::chrono::duration<double, std::milli>(slowest).count()
                              << " ms on the server";
    EXPECT_TRUE(FAILED(SendText(handle, text))) << "nothing goes out after a dropped packet";

    Recorder recorder;
    DispatchFor(handle, recorder, 300ms);
    std::vector<std::uint32_t> ids;
    for (const Bytes& message : recorder.messages) {
        ids.push_back(0);
        std::memcpy(&ids.back(), &message[8], 4);
    }
    // The open answer, then the end, once.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{SIMCONNECT_RECV_ID_OPEN, SIMCONNECT_RECV_ID_QUIT}));
    EXPECT_EQ(SimConnect_Close(handle), S_OK);
}

} // namespace
} // namespace simconnect_test

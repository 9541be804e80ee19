// Handles: a closed, never-opened or made-up handle makes every operation fail, and closing
// while another thread is still calling touches no freed memory.
#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FakeServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace simconnect_test {
namespace {

using namespace std::chrono_literals;

void IgnoreMessage(SIMCONNECT_RECV*, DWORD, void*) {}

// At file scope so that the captureless lambdas below can pass their addresses.
SIMCONNECT_DATA_INITPOSITION g_position{};
char g_text[] = "hello";

// Every operation that takes a handle, with ordinary arguments.
const std::vector<std::pair<const char*, std::function<HRESULT(HANDLE)>>>& AllOperations() {
    // EveryOperationFailsAfterClose finds the entry named "Close" by its text and skips it. Under
    // another name it would close the handle inside that loop, and the explicit Close afterwards
    // would fail. A new operation added here is covered by all the tests that use the list.
    static const std::vector<std::pair<const char*, std::function<HRESULT(HANDLE)>>> ops = {
        {"CallDispatch",
         [](HANDLE h) { return SimConnect_CallDispatch(h, &IgnoreMessage, nullptr); }},
        {"AddToDataDefinition",
         [](HANDLE h) { return SimConnect_AddToDataDefinition(h, 1, "PLANE ALTITUDE", "Feet"); }},
        {"RequestDataOnSimObject",
         [](HANDLE h) {
             return SimConnect_RequestDataOnSimObject(h, 1, 1, SIMCONNECT_OBJECT_ID_USER,
                                                      SIMCONNECT_PERIOD_VISUAL_FRAME);
         }},
        {"SetDataOnSimObject",
         [](HANDLE h) {
             // A count of 0 is accepted and stands for one element, so this call is expected to
             // succeed on an open handle.
             return SimConnect_SetDataOnSimObject(h, 0, SIMCONNECT_OBJECT_ID_USER, 0, 0,
                                                  sizeof g_position, &g_position);
         }},
        {"MapClientEventToSimEvent",
         [](HANDLE h) { return SimConnect_MapClientEventToSimEvent(h, 1, "My.CTRLSHIFTA"); }},
        {"MapInputEventToClientEvent",
         [](HANDLE h) { return SimConnect_MapInputEventToClientEvent(h, 0, "ctrl+shift+A", 1); }},
        {"SetInputGroupState",
         [](HANDLE h) { return SimConnect_SetInputGroupState(h, 0, SIMCONNECT_STATE_ON); }},
        {"AddClientEventToNotificationGroup",
         [](HANDLE h) { return SimConnect_AddClientEventToNotificationGroup(h, 0, 1); }},
        {"Text",
         [](HANDLE h) {
             return SimConnect_Text(h, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 45.0f, 2, sizeof g_text,
                                    g_text);
         }},
        {"WeatherSetModeGlobal", [](HANDLE h) { return SimConnect_WeatherSetModeGlobal(h); }},
        {"WeatherSetObservation",
         [](HANDLE h) { return SimConnect_WeatherSetObservation(h, 1, "GLOB 0000Z"); }},
        {"Close", [](HANDLE h) { return SimConnect_Close(h); }},
    };
    return ops;
}

// Goes through Close as well, so closing a bad handle has to fail like the rest.
void ExpectAllFail(HANDLE handle, const char* what) {
    for (const auto& [name, call] : AllOperations()) {
        EXPECT_TRUE(FAILED(call(handle))) << name << " on " << what;
    }
}

TEST(Handles, EveryOperationFailsOnAHandleNeverOpened) {
    ExpectAllFail(nullptr, "a null handle");
    // The value is an invented number, not an address of anything, so the library has to turn it
    // down without following it as a pointer.
    ExpectAllFail(reinterpret_cast<HANDLE>(0x12345678), "a made-up handle");
}

TEST(Handles, EveryOperationFailsAfterClose) {
    vrektest::ClientFolder cwd;
    FakeServer server;
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);
    // Shows first that each call works with these arguments, so that the failures after Close can
    // only come from the handle.
    for (const auto& [name, call] : AllOperations()) {
        if (std::string_view(name) != "Close") {
            EXPECT_EQ(call(handle), S_OK) << name << " on an open handle";
        }
    }
    EXPECT_EQ(SimConnect_Close(handle), S_OK);
    // The server notices the end of the connection on its own thread, hence the wait.
    EXPECT_TRUE(server.WaitForClientGone()) << "Close ends the connection";
    ExpectAllFail(handle, "a closed handle");
}

// Opening straight after closing is when a handle made from a freed address would most likely come
// back with the same value. A stale handle would then act on someone else's connection.
TEST(Handles, HandlesAreNotReusedAfterClose) {
    vrektest::ClientFolder cwd;
    FakeServer first;
    HANDLE old = OpenTo(first.port());
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(SimConnect_Close(old), S_OK);
    // A second server is needed because each FakeServer accepts only one client.
    FakeServer second;
    HANDLE fresh = OpenTo(second.port());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(FAILED(SimConnect_WeatherSetModeGlobal(old)));
    // The one packet is the Open sent for the fresh handle; a call that slipped through the old
    // handle would add a second.
    EXPECT_EQ(second.WaitForPackets(1).size(), 1u) << "the stale handle reached nothing";
    SimConnect_Close(fresh);
}

TEST(Handles, CloseWhileOtherThreadsSendAndDispatch) {
    vrektest::ClientFolder cwd;
    FakeServer server;
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);
    // Each thread calls until a call fails, so both end only if Close makes their calls fail;
    // the sanitizer builds check that nothing freed is touched on the way.
    std::thread sender([&] {
        while (SUCCEEDED(SimConnect_Text(handle, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 1.0f, 2,
                                         sizeof g_text, g_text))) {
        }
    });
    std::thread dispatcher([&] {
        Recorder recorder;
        while (SUCCEEDED(SimConnect_CallDispatch(handle, &Recorder::Proc, &recorder))) {
            // Each successful dispatch makes the server send another event, so the dispatcher
            // keeps having messages to handle when Close comes.
            server.Send(RecvEventMessage(0, 1, 0));
        }
    });
    // Waits until the sender is well under way before closing: one of the 200 packets is Open, the
    // other 199 are Text calls.
    EXPECT_GE(server.WaitForPackets(200).size(), 200u);
    EXPECT_EQ(SimConnect_Close(handle), S_OK);
    // The joins return only once both loops have seen a failing call, so a Close that left calls
    // succeeding would hang the test here.
    sender.join();
    dispatcher.join();
}

} // namespace
} // namespace simconnect_test

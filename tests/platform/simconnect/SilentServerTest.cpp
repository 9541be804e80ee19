// An open against a server machine that has gone silent: its listen queue is full, so the
// connect gets no answer at all. Filling the queue and counting the waiting connects are Linux's.
#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FullListener.h"

#include <chrono>
#include <gtest/gtest.h>

namespace simconnect_test {
namespace {

using namespace std::chrono_literals;

TEST(Open, ConnectWithoutAnswerGivesUpWithinItsBound) {
    vrektest::ClientFolder cwd;
    FullListener listener;
    ASSERT_TRUE(listener.filled()) << "could not fill the listen queue";
    WriteConfigFor(listener.port());
    std::size_t fdsBefore = OpenFileDescriptors();
    HANDLE handle = nullptr;
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(FAILED(SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 0)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(OpenFileDescriptors(), fdsBefore);
}

} // namespace
} // namespace simconnect_test

// The queue of what waits to be sent, over a local socket pair whose far end the test reads or
// leaves unread, with the clock handed in so a stall is judged without waiting for it.
#include "platform/simconnect/OutgoingQueue.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/socket.h>
#include <unistd.h>

namespace simconnect {
namespace {

using namespace std::chrono_literals;
using State = OutgoingQueue::State;
using Clock = OutgoingQueue::Clock;

constexpr std::size_t kLimit = 256 * 1024;

class QueueOverSocketPair : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0);
        int small = 4096; // so a few packets fill what the kernel holds
        ::setsockopt(fds_[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        ::setsockopt(fds_[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    void TearDown() override {
        ::close(fds_[0]);
        if (fds_[1] >= 0) {
            ::close(fds_[1]);
        }
    }

    // A packet of `size` bytes whose every byte tells where it stands in the stream.
    Packet Next(std::size_t size) {
        Packet p(size);
        std::iota(p.begin(), p.end(), static_cast<std::uint8_t>(sent_));
        sent_ += size;
        return p;
    }
    // Reads everything the far end holds now and checks it continues the stream in order.
    std::size_t ReadFarEnd() {
        std::uint8_t chunk[8192];
        std::size_t total = 0;
        ssize_t n;
        while ((n = ::recv(fds_[1], chunk, sizeof chunk, MSG_DONTWAIT)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                EXPECT_EQ(chunk[i], static_cast<std::uint8_t>(received_ + i)) << received_ + i;
            }
            received_ += static_cast<std::size_t>(n);
            total += static_cast<std::size_t>(n);
        }
        return total;
    }
    // Pushes packets until the socket takes no more and bytes wait in the queue.
    void FillUntilWaiting(OutgoingQueue& queue, Clock::time_point now) {
        for (int i = 0; i < 1000 && queue.Bytes() == 0; ++i) {
            ASSERT_TRUE(queue.Push(Next(1000), now));
            ASSERT_NE(queue.Flush(fds_[0], now), State::Broken);
        }
        ASSERT_GT(queue.Bytes(), 0u) << "the socket never filled";
    }

    int fds_[2] = {-1, -1};
    std::size_t sent_ = 0;
    std::size_t received_ = 0;
};

TEST_F(QueueOverSocketPair, WhatWaitsGoesOutInOrderOnceTheFarEndReads) {
    OutgoingQueue queue(kLimit, 5s);
    const auto now = Clock::now();
    FillUntilWaiting(queue, now);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(queue.Push(Next(700 + i), now)) << "well inside the limit";
    }
    for (int round = 0; round < 10000 && queue.Flush(fds_[0], now) != State::Drained; ++round) {
        ReadFarEnd();
    }
    EXPECT_EQ(queue.Bytes(), 0u);
    ReadFarEnd();
    EXPECT_EQ(received_, sent_) << "every byte, once, in order";
}

TEST_F(QueueOverSocketPair, APacketThatWouldPassTheLimitIsRefusedWhole) {
    OutgoingQueue queue(kLimit, 5s);
    const auto now = Clock::now();
    FillUntilWaiting(queue, now);
    while (queue.Push(Next(10'000), now)) {
        ASSERT_LE(queue.Bytes(), kLimit);
    }
    EXPECT_LE(queue.Bytes(), kLimit);
    EXPECT_GT(queue.Bytes() + 10'000, kLimit) << "refused only when it would not fit";
    EXPECT_FALSE(queue.Push(Packet(kLimit + 1), now));
}

struct StallCase {
    const char* name;
    std::chrono::milliseconds readAt; // the far end reads once, this long after filling; <0 never
    std::chrono::milliseconds flushAt;
    State expected;
};

class QueueStall : public QueueOverSocketPair, public ::testing::WithParamInterface<StallCase> {};

TEST_P(QueueStall, BytesThatWaitWithoutProgressForTheStallTimeBreakTheStream) {
    OutgoingQueue queue(kLimit, 5s);
    const auto start = Clock::now();
    FillUntilWaiting(queue, start);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(queue.Push(Next(1000), start)); // far more than the socket takes
    }
    const StallCase& c = GetParam();
    if (c.readAt >= 0ms) {
        ASSERT_EQ(queue.Flush(fds_[0], start + c.readAt), State::Waiting);
        ASSERT_GT(ReadFarEnd(), 0u);
        ASSERT_EQ(queue.Flush(fds_[0], start + c.readAt), State::Waiting) << "progress made";
    }
    EXPECT_EQ(queue.Flush(fds_[0], start + c.flushAt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueStall,
    ::testing::Values(StallCase{"JustBeforeTheStallTime", -1ms, 4999ms, State::Waiting},
                      StallCase{"AtTheStallTime", -1ms, 5000ms, State::Broken},
                      StallCase{"ProgressRestartsTheCount", 4000ms, 8999ms, State::Waiting},
                      StallCase{"StalledAgainAfterProgress", 4000ms, 9000ms, State::Broken}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueueOverSocketPair, AFarEndThatWentAwayBreaksTheStream) {
    OutgoingQueue queue(kLimit, 5s);
    ::close(fds_[1]);
    fds_[1] = -1;
    const auto now = Clock::now();
    ASSERT_TRUE(queue.Push(Next(100), now));
    EXPECT_EQ(queue.Flush(fds_[0], now), State::Broken);
}

} // namespace
} // namespace simconnect

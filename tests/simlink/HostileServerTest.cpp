// The link against a server of the test's own that misbehaves in every way a broken or hostile
// simulator could, while a window-thread timer keeps making the window's calls: those calls
// never wait on the network, the status is right soon after the server acts, memory stays
// flat, and the window's end is prompt. Each attack prints one line of figures.
#include "tests/simlink/HostileServer.h"

#include "simlink/LinkState.h"
#include "simlink/SimLink.h"
#include "tests/platform/FakeServer.h"
#include "tests/simlink/FaultFigures.h"
#include "tests/simlink/LinkFixture.h"
#include "tests/simlink/WindowProbe.h"

#include <array>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using simconnect_test::Bytes;
using Clock = std::chrono::steady_clock;

// What the issue of a window call or a status may take: the window's timer must never be held
// longer than kSlowestCall by our code; the status follows the server's act within kStatusDue.
constexpr double kSlowestCallMs = 100.0;
constexpr auto kStatusDue = 1000ms;
// The window's end waits for the link; it must not wait on the server.
constexpr double kCloseMs = 250.0;
constexpr auto kWarmUp = 1000ms;

double Ms(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

Bytes FlightSampleMessage() {
    const std::array<double, 9> values{140, 1500, -2.5, 0, 334, 0, 140, -700, 334};
    return simconnect_test::RecvDataMessage(REQ_FLIGHT, values);
}

// A message header claiming `size` bytes, with some bytes after it.
Bytes HeaderClaiming(std::uint32_t size) {
    Bytes bytes(64, 0);
    const std::uint32_t header[3] = {size, 4, SIMCONNECT_RECV_ID_SIMOBJECT_DATA};
    std::memcpy(bytes.data(), header, sizeof header);
    return bytes;
}

Bytes Garbage(std::size_t count) {
    std::mt19937 random(11);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// Empty 12-byte messages, as many as fit in `count` bytes.
Bytes HeaderOnlyMessages(std::size_t count) {
    Bytes bytes;
    for (std::size_t i = 0; i + 12 <= count; i += 12) {
        const std::uint32_t header[3] = {12, 4, 0};
        bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(header),
                     reinterpret_cast<const std::uint8_t*>(header) + 12);
    }
    return bytes;
}

using Behaviour = HostileServer::Behaviour;

Behaviour AnswerThen(std::function<void(HostilePeer&)> then) {
    return [then](HostilePeer& peer) {
        if (peer.ReadOpen() && peer.Send(simconnect_test::RecvOpenMessage())) {
            then(peer);
        }
    };
}

Behaviour AnswerAndSend(Bytes bytes) {
    return AnswerThen([bytes](HostilePeer& peer) {
        peer.Send(bytes);
        peer.Acted();
        peer.Hold();
    });
}

Behaviour FloodAheadOfTheAnswer() {
    return [](HostilePeer& peer) {
        if (!peer.ReadOpen()) {
            return;
        }
        peer.Acted();
        const Bytes chunk = HeaderOnlyMessages(64 * 1024);
        for (int i = 0; i < 384; ++i) { // 24 MiB, then the answer after all
            if (!peer.Send(chunk)) {
                return;
            }
        }
        peer.Send(simconnect_test::RecvOpenMessage());
        peer.Hold();
    };
}

Behaviour NeverAnswer() {
    return [](HostilePeer& peer) {
        if (peer.ReadOpen()) {
            peer.Acted();
            peer.Hold();
        }
    };
}

Behaviour DribbledAnswer() {
    return [](HostilePeer& peer) {
        if (peer.ReadOpen()) {
            peer.Acted();
            peer.Dribble(simconnect_test::RecvOpenMessage(), 10ms);
            peer.Hold();
        }
    };
}

Behaviour DribbledStream() {
    return AnswerThen([](HostilePeer& peer) {
        peer.Acted();
        const Bytes sample = FlightSampleMessage();
        while (peer.Dribble(sample, 1ms)) {
        }
    });
}

Behaviour StopReading() {
    return AnswerThen([](HostilePeer& peer) {
        peer.Acted();
        peer.Hold(false);
    });
}

// Once the link is connected, half a message and the end of the stream.
Behaviour TruncatedThenClosed() {
    return AnswerThen([](HostilePeer& peer) {
        std::this_thread::sleep_for(300ms);
        Bytes half = FlightSampleMessage();
        half.resize(half.size() / 2);
        peer.Send(half);
        peer.Acted();
    });
}

// Ten thousand flight samples a second, a hundred every 10 ms on a fixed schedule.
Behaviour TenThousandASecond() {
    return AnswerThen([](HostilePeer& peer) {
        peer.Acted();
        const Bytes one = FlightSampleMessage();
        Bytes batch;
        for (int i = 0; i < 100; ++i) {
            batch.insert(batch.end(), one.begin(), one.end());
        }
        auto due = Clock::now();
        while (peer.Send(batch)) {
            due += 10ms;
            std::this_thread::sleep_until(due);
        }
    });
}

struct Attack {
    const char* id;
    const char* title;
    Behaviour behaviour;
    const char* status; // what the window shows once the server has acted
    std::chrono::milliseconds runFor = 3000ms;
    std::size_t textBytes = 200; // of the window's in-simulator text, each tick
    int receiveBuffer = 0;
    std::chrono::milliseconds statusDue = kStatusDue;
};

void PrintTo(const Attack& a, std::ostream* os) {
    *os << a.title;
}

std::vector<std::string> StatusesUpTo(const char* status) {
    if (std::string(status) == kNotConnected) {
        return {kNotConnected};
    }
    if (std::string(status) == kConnected) {
        return {kNotConnected, kConnected};
    }
    return {kNotConnected, kConnected, kDisconnected};
}

class HostileServerAttack : public LinkTest, public ::testing::WithParamInterface<Attack> {};

TEST_P(HostileServerAttack, TheWindowNeverWaitsAndTheStatusIsRight) {
    const Attack& a = GetParam();
    HostileServer server(a.behaviour, a.receiveBuffer);
    config.PointAt(server.port());
    const auto start = Clock::now();
    StartLinkThread();
    WindowProbe window(a.textBytes);

    std::this_thread::sleep_for(kWarmUp);
    FaultFigures f;
    f.attack = a.title;
    f.rssFirst = ResidentBytes();
    if (std::string(a.status) != kNotConnected) {
        EXPECT_TRUE(recorder.WaitForStatus(a.status, a.runFor + a.statusDue)) << a.status;
    }
    std::this_thread::sleep_until(std::max(start + a.runFor, Clock::now() + 200ms));
    f.rssLast = ResidentBytes();
    const std::vector<LinkRecorder::StatusNotice> statuses = recorder.Statuses();
    window.Stop();
    const auto closing = Clock::now();
    StopLinkThread();
    f.closeMs = Ms(Clock::now() - closing);

    f.slowestCallMs = window.SlowestCallMs();
    f.latestTickMs = window.LatestTickMs();
    f.status = statuses.empty() ? "" : statuses.back().text;
    f.load = std::to_string(server.BytesSent() / 1024) + " KiB sent in " +
             std::to_string(server.Accepts().size()) + " connection(s), " +
             std::to_string(window.Ticks()) + " window ticks";
    std::vector<std::string> texts;
    for (const auto& s : statuses) {
        texts.push_back(s.text);
    }
    EXPECT_EQ(texts, StatusesUpTo(a.status));
    const auto acted = server.FirstActedAt();
    ASSERT_TRUE(acted.has_value()) << "the server never got to act";
    if (texts == StatusesUpTo(a.status) && texts.size() > 1) {
        EXPECT_LE(Ms(statuses.back().at - *acted), Ms(a.statusDue)) << "the status came late";
    }
    EXPECT_LT(f.slowestCallMs, kSlowestCallMs) << "the window waited on the link";
    EXPECT_LT(f.closeMs, kCloseMs) << "the window's end waited on the link";
    EXPECT_TRUE(ResidentFlat(f.rssFirst, f.rssLast)) << f.rssFirst << " -> " << f.rssLast;
    f.passed = !::testing::Test::HasFailure();
    PrintFaultLine(f);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, HostileServerAttack,
    ::testing::Values(
        Attack{"Garbage", "256 KiB of random bytes after the answer",
               AnswerAndSend(Garbage(256 * 1024)), kDisconnected},
        Attack{"Size0", "size field 0", AnswerAndSend(HeaderClaiming(0)), kDisconnected},
        Attack{"Size8", "size field 8", AnswerAndSend(HeaderClaiming(8)), kDisconnected},
        Attack{"Size11", "size field 11", AnswerAndSend(HeaderClaiming(11)), kDisconnected},
        Attack{"Size2p31", "size field 2^31", AnswerAndSend(HeaderClaiming(1u << 31)),
               kDisconnected},
        Attack{"Size2p32m1", "size field 2^32-1", AnswerAndSend(HeaderClaiming(0xFFFFFFFFu)),
               kDisconnected},
        Attack{"TruncatedThenClosed", "half a message, then the end", TruncatedThenClosed(),
               kDisconnected},
        Attack{"TruncatedAndHeld", "half a message, then silence", AnswerAndSend([] {
                   Bytes half = FlightSampleMessage();
                   half.resize(half.size() / 2);
                   return half;
               }()),
               kConnected},
        Attack{"FloodAheadOfTheAnswer", "24 MiB of 12-byte messages ahead of the answer",
               FloodAheadOfTheAnswer(), kNotConnected, 4000ms},
        Attack{"NoAnswer", "an open that is never answered", NeverAnswer(), kNotConnected},
        Attack{"SilentAfterTheAnswer", "silence after the answer", AnswerAndSend({}), kConnected},
        Attack{"SlowlorisAnswer", "the answer one byte every 10 ms", DribbledAnswer(),
               kNotConnected},
        Attack{"SlowlorisStream", "flight samples one byte every 1 ms", DribbledStream(),
               kConnected},
        // The queue's limit or its stall time ends the connection, whichever comes first.
        Attack{"StopsReading", "a server that stops reading, 60 kB texts every 20 ms",
               StopReading(), kDisconnected, 3000ms, 60000, 16 * 1024, 7000ms},
        Attack{"TenThousandASecond", "10,000 flight samples a second", TenThousandASecond(),
               kConnected}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(LinkTest, AttemptsAgainstAServerThatNeverAnswersStartThreeSecondsApart) {
    HostileServer server(NeverAnswer());
    config.PointAt(server.port());
    StartLinkThread();
    ASSERT_TRUE(server.WaitForAccepts(3, 10s));
    const auto accepts = server.Accepts();
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(Ms(accepts[i] - accepts[i - 1]), 3000.0, 300.0) << "gap " << i;
    }
    EXPECT_EQ(recorder.StatusTexts(), std::vector<std::string>{kNotConnected});
}

} // namespace

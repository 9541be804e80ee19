// Dispatch: messages cut anyhow by the network reach the procedure whole and in order, in
// aligned storage; a lost connection reaches it as exactly one quit notice.
#include "platform/simconnect/SimConnect.h"
#include "platform/simconnect/protocol/Protocol.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FakeServer.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace simconnect_test {
namespace {

using namespace std::chrono_literals;

// A connection that has gone through its open and handed over the RECV_OPEN.
class Dispatching : public ::testing::Test {
protected:
    // Takes the open answer out of the way and clears the record, so that each test counts its own
    // messages from zero.
    void SetUp() override {
        handle_ = OpenTo(server_.port());
        ASSERT_NE(handle_, nullptr);
        DispatchUntil(handle_, recorder_, 1);
        ASSERT_EQ(recorder_.messages.size(), 1u);
        recorder_.messages.clear();
    }
    void TearDown() override { SimConnect_Close(handle_); }

    // Built with the fixture and ahead of the server, so the folder is in place when SetUp writes
    // SimConnect.cfg, and it is destroyed last.
    vrektest::ClientFolder cwd_;
    FakeServer server_;
    HANDLE handle_ = nullptr;
    Recorder recorder_;
};

const double kValues[] = {450.25, -3.5, 1.0e6};

// Three kinds of message in 24 + 64 + 24 = 112 bytes, with the boundaries at 24 and 88. The cuts
// of the split cases are chosen around these offsets.
Bytes ThreeMessages() {
    return Concat(
        {RecvEventMessage(0, 1, 0), RecvDataMessage(1, kValues), RecvExceptionMessage(7, 5, 2)});
}

// The cuts must rise and stay within the stream, since each piece's length is an unsigned
// difference of two neighbours.
struct SplitCase {
    const char* name;
    std::vector<std::size_t> cuts; // offsets into ThreeMessages() where a new write begins
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitDelivery : public Dispatching, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitDelivery, EveryMessageArrivesWholeAndInOrder) {
    Bytes stream = ThreeMessages();
    std::vector<std::size_t> cuts = GetParam().cuts;
    // The end of the stream is the last cut, so the rest is sent too. Cuts {24, 88} become pieces
    // of 24, 64 and 24 bytes, and an empty list becomes one write of 112.
    cuts.push_back(stream.size());
    std::size_t from = 0;
    for (std::size_t to : cuts) {
        server_.Send(std::span(stream).subspan(from, to - from));
        from = to;
        // Let each piece arrive on its own, and dispatch in between.
        DispatchFor(handle_, recorder_, 30ms);
    }
    DispatchUntil(handle_, recorder_, 3);

    ASSERT_EQ(recorder_.messages.size(), 3u);
    EXPECT_EQ(recorder_.messages[0], RecvEventMessage(0, 1, 0));
    EXPECT_EQ(recorder_.messages[1], RecvDataMessage(1, kValues));
    EXPECT_EQ(recorder_.messages[2], RecvExceptionMessage(7, 5, 2));
    EXPECT_TRUE(recorder_.allAligned);
    EXPECT_TRUE(recorder_.allSizesMatch);
}

// The event is 24 bytes, the data message 64 (40 + 3 doubles), the exception 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitDelivery,
    ::testing::Values(SplitCase{"AllInOneWrite", {}}, SplitCase{"OneWriteEach", {24, 88}},
                      SplitCase{"InsideTheSizeField", {2, 26, 90}},
                      SplitCase{"InsideTheHeader", {8, 30}}, SplitCase{"InsideTheValues", {50, 70}},
                      SplitCase{"ByteByByteAtTheStart", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      SplitCase{"SecondCutAtTheEndOfTheFirst", {24, 24 + 64 + 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A receiver reads the doubles at dwData in place (the sanitizer build checks alignment).
void ReadValuesInPlace(SIMCONNECT_RECV* data, DWORD, void* context) {
    // The event sent ahead of the data message comes through this same procedure and has no values
    // to read.
    if (data->dwID != SIMCONNECT_RECV_ID_SIMOBJECT_DATA) {
        return;
    }
    auto* message = static_cast<SIMCONNECT_RECV_SIMOBJECT_DATA*>(data);
    // The values start 40 bytes into the message, a multiple of 8, so they are aligned for double
    // whenever the message itself is. The define count is used as the number of doubles, which
    // fits the message this test sends.
    const double* values = reinterpret_cast<const double*>(&message->dwData);
    auto* out = static_cast<std::vector<double>*>(context);
    out->assign(values, values + message->dwDefineCount);
}

TEST_F(Dispatching, ValuesAtDwDataCanBeReadInPlace) {
    // An odd-sized message first, so the data message would start misaligned in the stream.
    Bytes odd = RecvEventMessage(0, 1, 0);
    odd.push_back(0xAB);
    // The stated size must follow the extra byte, or the next message would be read from the wrong
    // place. Rewriting the lowest byte is enough, as 25 is below 256. The data message then starts
    // at offset 25 of the stream and its doubles at 65, neither a multiple of 8.
    odd[0] = static_cast<std::uint8_t>(odd.size());
    server_.Send(Concat({odd, RecvDataMessage(1, kValues)}));
    std::vector<double> values;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (values.empty() && std::chrono::steady_clock::now() < deadline) {
        SimConnect_CallDispatch(handle_, &ReadValuesInPlace, &values);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(values, std::vector<double>(std::begin(kValues), std::end(kValues)));
}

TEST_F(Dispatching, NothingPendingReturnsAtOnceWithNothingDelivered) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SimConnect_CallDispatch(handle_, &Recorder::Proc, &recorder_), S_OK);
    // A wide bound, so that a busy machine does not fail the test while a call that blocks for
    // data does.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_TRUE(recorder_.messages.empty());
}

TEST_F(Dispatching, LargestMessageIsDelivered) {
    std::vector<double> many((wire::kMaxServerMessage - 40) / 8, 2.5);
    Bytes big = RecvDataMessage(1, many);
    // Confirms that the division above left no remainder, so the message is exactly at the limit
    // and not a few bytes below it.
    ASSERT_EQ(big.size(), wire::kMaxServerMessage);
    server_.Send(big);
    DispatchUntil(handle_, recorder_, 1);
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0], big);
}

// The outer and the inner dispatch share one recorder, so a message the inner call delivered would
// show up in the same list as an extra or misplaced entry.
struct Reentry {
    HANDLE handle;
    std::vector<HRESULT> inner;
    Recorder recorder;
};

void DispatchAgainInside(SIMCONNECT_RECV* data, DWORD size, void* context) {
    auto* r = static_cast<Reentry*>(context);
    Recorder::Proc(data, size, &r->recorder);
    r->inner.push_back(SimConnect_CallDispatch(r->handle, &Recorder::Proc, &r->recorder));
}

TEST_F(Dispatching, DispatchFromInsideTheProcedureIsRefusedNotDeadlocked) {
    // Sent in one write, so the second message may already be waiting when the inner dispatch is
    // made from within the first.
    server_.Send(Concat({RecvEventMessage(0, 1, 0), RecvEventMessage(0, 2, 0)}));
    Reentry r{handle_, {}, {}};
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (r.recorder.messages.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        SimConnect_CallDispatch(handle_, &DispatchAgainInside, &r);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(r.recorder.messages.size(), 2u) << "each message once, in order";
    EXPECT_EQ(r.recorder.messages[1], RecvEventMessage(0, 2, 0));
    // One inner call for each delivered message, and both must have been refused.
    ASSERT_EQ(r.inner.size(), 2u);
    for (HRESULT hr : r.inner) {
        EXPECT_TRUE(FAILED(hr));
    }
}

// With None the server keeps the connection open, and it is the bytes it sent that must make the
// client give up.
enum class Loss { EndOfStream, Reset, None };

// How one connection is lost and whose quit notice must result. The reset case does not send its
// bytes, as the test resets right after the event has been read.
struct LostCase {
    const char* name;
    Bytes bytes;     // sent right after an event that must still be delivered
    Loss loss;       // how the server then ends the connection
    bool quitIsReal; // the quit notice delivered is the server's own
};

void PrintTo(const LostCase& c, std::ostream* os) {
    *os << c.name;
}

class LostConnection : public Dispatching, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostConnection, ReachesTheProcedureAsExactlyOneQuitNotice) {
    const LostCase& c = GetParam();
    Bytes event = RecvEventMessage(0, 1, 0);
    if (c.loss == Loss::Reset) {
        // A reset may discard what the client has not read yet, so let the event be read first.
        server_.Send(event);
        DispatchUntil(handle_, recorder_, 1);
        server_.ResetClient();
    } else {
        server_.Send(Concat({event, c.bytes}));
        if (c.loss == Loss::EndOfStream) {
            server_.CloseClient();
        }
    }
    DispatchUntil(handle_, recorder_, 2);
    // Keeps dispatching after the second message, so that a repeated quit notice would be recorded
    // and break the count of two.
    DispatchFor(handle_, recorder_, 100ms);

    ASSERT_EQ(recorder_.messages.size(), 2u);
    EXPECT_EQ(recorder_.messages[0], event);
    const Bytes& quit = recorder_.messages[1];
    ASSERT_EQ(quit.size(), sizeof(SIMCONNECT_RECV_QUIT));
    SIMCONNECT_RECV header;
    // Copied into a struct, as the recorded bytes need not be aligned for one.
    std::memcpy(&header, quit.data(), sizeof header);
    EXPECT_EQ(header.dwSize, 12u);
    EXPECT_EQ(header.dwID, SIMCONNECT_RECV_ID_QUIT);
    // The server's own notice is stamped with 7 by RealQuit, so the version tells it apart from
    // the one the client makes up, which states 3.
    EXPECT_EQ(header.dwVersion, c.quitIsReal ? 7u : 3u)
        << "a notice of our own states the server's version";

    // Once the notice has been handed over, dispatch must fail. An S_OK here would look the same
    // as a live connection with nothing pending.
    EXPECT_TRUE(FAILED(SimConnect_CallDispatch(handle_, &Recorder::Proc, &recorder_)));
    EXPECT_TRUE(FAILED(SimConnect_WeatherSetModeGlobal(handle_)))
        << "nothing can be sent once the connection is lost";
    // Only here is the server still connected, so only here can it see the client hang up.
    if (c.loss == Loss::None) {
        EXPECT_TRUE(server_.WaitForClientGone()) << "the client ends a broken stream";
    }
}

// Only a 12-byte header, whose stated size is whatever the case asks for and need not match what
// follows. The numbers are laid out little-endian, so the 3 at offset 4 is the low byte of the
// version.
Bytes Header(std::uint32_t size, std::uint32_t id) {
    Bytes b(12, 0);
    std::memcpy(&b[0], &size, 4);
    b[4] = 3;
    std::memcpy(&b[8], &id, 4);
    return b;
}

// Any version but 3 would do, so long as the test expects the same number.
Bytes RealQuit() {
    Bytes quit = RecvQuitMessage();
    quit[4] = 7;
    return quit;
}

// The cut-off message promises 40 bytes and delivers 6. The bad sizes lie just outside the range:
// 8 is less than the 12-byte header, and (1 << 20) + 1 is one byte over a mebibyte. A well-formed
// event follows each bad size and must not be delivered, since the stream cannot be trusted past
// that point. In the last case the server's notice and the end of the stream both arrive, and
// still only one notice may be passed on.
INSTANTIATE_TEST_SUITE_P(
    Cases, LostConnection,
    ::testing::Values(
        LostCase{"EndOfStream", {}, Loss::EndOfStream, false},
        LostCase{"EndOfStreamInsideAMessage", {40, 0, 0, 0, 3, 0}, Loss::EndOfStream, false},
        LostCase{"Reset", {}, Loss::Reset, false},
        LostCase{"SizeBelowTheHeader",
                 Concat({Header(8, SIMCONNECT_RECV_ID_EVENT), RecvEventMessage(0, 9, 0)}),
                 Loss::None, false},
        LostCase{"SizeAboveOneMebibyte",
                 Concat({Header((1u << 20) + 1, SIMCONNECT_RECV_ID_SIMOBJECT_DATA),
                         RecvEventMessage(0, 9, 0)}),
                 Loss::None, false},
        LostCase{"ServerQuitsThenCloses", RealQuit(), Loss::EndOfStream, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace simconnect_test

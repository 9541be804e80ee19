// vrek-sim as a FlightGear gateway attacked by a neighbour on the same machine: fgfs's own
// port flooded with full datagrams of lines, and lines forged from another port. vrek-sim
// keeps only the latest lines and says it dropped the rest, takes lines from fgfs alone and
// says once that another sender was refused, keeps its memory bounded and its commands on
// standard input prompt. The waits on a command are bounds, well above what a loaded two-core
// machine takes and far below the seconds a gateway busy with the flood took.
#include "tests/simulator/flightgear/FakeFgfs.h"
#include "tests/simulator/flightgear/StreamLines.h"
#include "tests/support/SimProcess.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using vrektest::IsEvent;

constexpr auto kPrompt = 200ms;
// What a bounded gateway may grow by under a flood (it held the flood itself: 600 MB in 3 s).
constexpr long kMostGrowthKb = 64 * 1024;

// One sender as fast as it can, of the same datagram: 64 KiB of whole lines.
class Flood {
public:
    Flood(std::uint16_t port, const std::string& line) : stream_(port) {
        std::string datagram;
        while (datagram.size() + line.size() + 1 <= 65000) {
            datagram += line + "\n";
        }
        thread_ = std::thread([this, datagram] {
            while (!stop_) {
                stream_.Send(datagram);
                ++sent_;
            }
        });
    }
    ~Flood() {
        stop_ = true;
        thread_.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    long sent() const { return sent_; }

private:
    fgtest::FakeStream stream_;
    std::atomic<bool> stop_{false};
    std::atomic<long> sent_{0};
    std::thread thread_;
};

long long Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

class GatewayAbuse : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.started()); }

    // Lines flowing from the sender vrek-sim took: it stalled before any came and is no longer.
    void StartFgfs() {
        ASSERT_TRUE(sim.WaitFor(IsEvent("stalled"), 10s));
        fgfs = std::make_unique<fgtest::FakeFgfs>(propsPort, streamPort);
        ASSERT_TRUE(fgfs->listening()) << "the props port was taken meanwhile";
        ASSERT_TRUE(sim.WaitFor(IsEvent("unstalled"), 10s));
    }

    // Under the flood: a pause is answered and a quit ends vrek-sim promptly, and what it holds
    // stayed bounded.
    void PromptAndBoundedUnder(const Flood& flood, long rssBeforeKb) {
        std::this_thread::sleep_for(1s);
        ASSERT_GT(flood.sent(), 100) << "the flood did not get going";
        long grownKb = vrektest::ResidentKb(sim.pid()) - rssBeforeKb;
        EXPECT_LT(grownKb, kMostGrowthKb) << "kB held after " << flood.sent() << " datagrams";
        std::size_t before = sim.EventCount();
        auto asked = std::chrono::steady_clock::now();
        ASSERT_TRUE(sim.Send({{"cmd", "pause"}}));
        EXPECT_TRUE(sim.WaitFor(IsEvent("paused"), kPrompt, before)) << "pause not answered";
        auto paused = std::chrono::steady_clock::now();
        ASSERT_TRUE(sim.Send({{"cmd", "quit"}}));
        EXPECT_EQ(sim.WaitExit(kPrompt), 0) << "quit not honoured";
        auto ended = std::chrono::steady_clock::now();
        std::printf("after %ld datagrams: %ld kB more held, pause answered in %lld ms, quit "
                    "honoured in %lld ms\n",
                    flood.sent(), grownKb, Ms(paused - asked), Ms(ended - paused));
    }

    std::size_t Count(const std::string& event) const {
        std::size_t count = 0;
        for (const nlohmann::json& e : sim.Events()) {
            count += e.is_object() && e.value("event", "") == event ? 1 : 0;
        }
        return count;
    }

    std::uint16_t propsPort = fgtest::FreePort(SOCK_STREAM);
    std::uint16_t streamPort = fgtest::FreePort(SOCK_DGRAM);
    vrektest::SimProcess sim{{"--flightgear", "127.0.0.1:" + std::to_string(propsPort),
                              "--fg-stream", std::to_string(streamPort)},
                             {},
                             vrektest::SimFlight::Flying};
    std::unique_ptr<fgtest::FakeFgfs> fgfs;
};

TEST_F(GatewayAbuse, AFloodFromFgfsPortKeepsTheLatestLinesAndSaysItDroppedTheRest) {
    fgtest::FakeProps props(propsPort);
    ASSERT_TRUE(sim.WaitFor(IsEvent("stalled"), 10s));
    long rss = vrektest::ResidentKb(sim.pid());
    {
        Flood flood(streamPort, fgtest::Line({{"/position/altitude-agl-ft", "900"}}));
        ASSERT_TRUE(sim.WaitFor(IsEvent("unstalled"), 10s)) << "the flood's sender is taken";
        PromptAndBoundedUnder(flood, rss);
    }
    auto dropped = sim.WaitFor(IsEvent("flightgear_lines_dropped"), 0ms);
    ASSERT_TRUE(dropped);
    EXPECT_GT((*dropped)["dropped"].get<long>(), 0);
}

TEST_F(GatewayAbuse, LinesForgedFromAnotherPortAreDroppedAndSaidOnce) {
    StartFgfs();
    fgtest::FakeStream forger(streamPort);
    for (int count = 1; count <= 100; ++count) {
        forger.Send(fgtest::Line({{"/vrek/hot-key-count", std::to_string(count)}}) + "\n");
        std::this_thread::sleep_for(2ms);
    }
    auto refused = sim.WaitFor(IsEvent("flightgear_foreign_sender"), 10s);
    ASSERT_TRUE(refused);
    EXPECT_NE((*refused)["sender"], (*refused)["accepted"]);
    EXPECT_EQ(Count("stalled"), 1u) << "fgfs's own lines stopped among the forged ones";
    long rss = vrektest::ResidentKb(sim.pid());
    {
        Flood flood(streamPort, fgtest::Line({{"/vrek/hot-key-count", "7"}}));
        PromptAndBoundedUnder(flood, rss);
    }
    EXPECT_EQ(Count("input"), 0u) << "a forged counter pressed the hot key";
    EXPECT_EQ(Count("flightgear_foreign_sender"), 1u);
}

} // namespace

// A running vrek-sim under every attack of Attacks.h, round after round, while one good client
// takes its samples every frame. The good client must keep its rate with no long gap, the
// simulator must live, and its memory after the last round must be within 10 % of after the
// first. VREK_ABUSE_SECONDS makes the run longer (default: 3 rounds, about a minute).
#include "tests/simulator/abuse/Attacks.h"
#include "tests/simulator/abuse/GoodClient.h"
#include "tests/support/SimProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace vrektest {
namespace {

using namespace std::chrono_literals;

// Wall-clock gaps on a loaded two-core machine: the test's own threads compete with the
// simulator for the processor, so the bound sits well above a frame and well below the stall
// a server blocked on its queues shows (half a second).
constexpr auto kWorstGap = 200ms;
constexpr double kMinRate = 50.0; // samples a second, of 60

struct AttackRecord {
    std::string load;
    long firstRssKb = 0;
    long lastRssKb = 0;
    std::chrono::milliseconds worstGap{0};
    double lowestRate = 1e9;
};

int Rounds() {
    const char* seconds = std::getenv("VREK_ABUSE_SECONDS");
    return seconds != nullptr ? std::max(1, std::atoi(seconds) / 18) : 3;
}

void Print(std::map<std::string, AttackRecord>& records, int rounds, long afterFirst,
           long afterLast) {
    for (const Attack& attack : Attacks()) {
        const AttackRecord& r = records[attack.name];
        std::printf("%-17s | %-72s | RSS %6ld -> %6ld kB | worst gap %4lld ms | %.1f samples/s "
                    "at least | held\n",
                    attack.name, r.load.c_str(), r.firstRssKb, r.lastRssKb,
                    static_cast<long long>(r.worstGap.count()), r.lowestRate);
    }
    std::printf("%d rounds: RSS after the first %ld kB, after the last %ld kB\n", rounds,
                afterFirst, afterLast);
}

int DroppedFor(const SimProcess& sim, const std::string& reason) {
    int dropped = 0;
    for (const nlohmann::json& e : sim.Events()) {
        dropped +=
            e.is_object() && e.value("event", "") == "dropped" && e.value("reason", "") == reason
                ? 1
                : 0;
    }
    return dropped;
}

TEST(Abuse, AGoodClientKeepsItsSamplesAndMemoryStaysFlatUnderEveryAttack) {
    const char* source = std::getenv("VREK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // After a big block is freed, glibc raises its mmap and trim thresholds and keeps megabytes
    // of what the slow readers' queues held, more or less by chance; with the thresholds fixed
    // it hands freed memory back, and the simulator's RSS shows what it still holds.
    setenv("GLIBC_TUNABLES",
           "glibc.malloc.trim_threshold=131072:glibc.malloc.mmap_threshold=131072", 1);
    SimProcess sim({"--runways", std::string(source) + "/resources/r4.csv"}, {}, SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    GoodClient good(sim.port());
    ASSERT_TRUE(good.WaitStarted(5s));

    const int rounds = Rounds();
    std::map<std::string, AttackRecord> records;
    long afterFirst = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Attack& attack : Attacks()) {
            SCOPED_TRACE(std::string(attack.name) + ", round " + std::to_string(round + 1));
            good.TakeWindow();
            std::string load = attack.run(sim.port());
            std::this_thread::sleep_for(300ms); // what the attack left is dealt with
            SampleWindow w = good.TakeWindow();
            AttackRecord& r = records[attack.name];
            r.load = load;
            long rss = ResidentKb(sim.pid());
            r.firstRssKb = round == 0 ? rss : r.firstRssKb;
            r.lastRssKb = rss;
            r.worstGap = std::max(r.worstGap, w.worstGap);
            double rate = w.samples * 1000.0 / std::max<long>(1, w.length.count());
            r.lowestRate = std::min(r.lowestRate, rate);
            EXPECT_LE(w.worstGap, kWorstGap);
            EXPECT_GE(rate, kMinRate);
            ASSERT_FALSE(good.failed());
            ASSERT_FALSE(sim.WaitExit(0ms).has_value()) << "vrek-sim ended";
        }
        if (round == 0) {
            afterFirst = ResidentKb(sim.pid());
        }
    }
    long afterLast = ResidentKb(sim.pid());
    Print(records, rounds, afterFirst, afterLast);
    EXPECT_LE(afterLast, afterFirst * 11 / 10);
    EXPECT_GE(DroppedFor(sim, "it stopped reading"), 10 * rounds)
        << "the slow readers were not dropped";
    EXPECT_EQ(sim.Quit(10s), 0);
}

} // namespace
} // namespace vrektest

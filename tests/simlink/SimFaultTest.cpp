// The link against a real vrek-sim that is killed in the middle of an approach, stopped for
// ten seconds and resumed, or killed and started again, while a window-thread timer keeps
// making the window's calls. Each case prints one line of figures.
#include "simlink/LinkState.h"
#include "simlink/SimLink.h"
#include "tests/simlink/FaultFigures.h"
#include "tests/simlink/LinkFixture.h"
#include "tests/simlink/WindowProbe.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kSlowestCallMs = 100.0; // what our code may hold the window's timer
constexpr auto kStatusDue = 1000ms;
constexpr double kCloseMs = 250.0;

double Ms(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

const nlohmann::json kOnApproach = {{"PLANE ALT ABOVE GROUND", 1500}, {"AIRSPEED INDICATED", 140},
                                    {"VERTICAL SPEED", -700},         {"SIM ON GROUND", 0},
                                    {"GROUND VELOCITY", 140},         {"PLANE PITCH DEGREES", -2}};

class SimFault : public LinkTest {
protected:
    // Connected to a vrek-sim on approach, with the window's timer running and warmed up.
    void StartOnApproach(std::chrono::milliseconds tick = 20ms) {
        ASSERT_NO_FATAL_FAILURE(StartConnected());
        ASSERT_TRUE(sim->SetState(kOnApproach));
        window = std::make_unique<WindowProbe>(200, tick);
        std::this_thread::sleep_for(1s);
        figures.rssFirst = ResidentBytes();
    }

    std::size_t TextsSeen(const vrektest::SimProcess& s) const {
        std::size_t n = 0;
        for (const auto& event : s.Events()) {
            n += vrektest::IsEvent("call", {{"op", "Text"}})(event) ? 1 : 0;
        }
        return n;
    }

    // Ends the window and the link, checks what every case must hold and prints the figures.
    void Finish(const char* attack, const std::string& load) {
        figures.rssLast = ResidentBytes();
        const std::vector<std::string> texts = recorder.StatusTexts();
        window->Stop();
        const auto closing = Clock::now();
        StopLinkThread();
        figures.closeMs = Ms(Clock::now() - closing);
        figures.attack = attack;
        figures.load = load + ", " + std::to_string(window->Ticks()) + " window ticks";
        figures.slowestCallMs = window->SlowestCallMs();
        figures.latestTickMs = window->LatestTickMs();
        figures.status = texts.empty() ? "" : texts.back();
        EXPECT_LT(figures.slowestCallMs, kSlowestCallMs) << "the window waited on the link";
        EXPECT_LT(figures.closeMs, kCloseMs) << "the window's end waited on the link";
        EXPECT_TRUE(ResidentFlat(figures.rssFirst, figures.rssLast))
            << figures.rssFirst << " -> " << figures.rssLast;
        figures.passed = !HasFailure();
        PrintFaultLine(figures);
    }

    // When `text` was announced; the end of time if never.
    Clock::time_point AnnouncedAt(const std::string& text) const {
        for (const auto& s : recorder.Statuses()) {
            if (s.text == text) {
                return s.at;
            }
        }
        return Clock::time_point::max();
    }

    std::unique_ptr<WindowProbe> window;
    FaultFigures figures;
};

TEST_F(SimFault, KilledMidApproachEndsTheLinkAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartOnApproach());
    const auto killed = Clock::now();
    sim->Signal(SIGKILL);
    ASSERT_TRUE(recorder.WaitForStatus(kDisconnected, 5s));
    EXPECT_LE(Ms(AnnouncedAt(kDisconnected) - killed), Ms(kStatusDue));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(recorder.StatusTexts(),
              (std::vector<std::string>{kNotConnected, kConnected, kDisconnected}));
    Finish("vrek-sim killed mid-approach (SIGKILL)", "1 kill");
}

TEST_F(SimFault, StoppedTenSecondsThenResumedKeepsTheLink) {
    // A light window (a short text every 100 ms) that the kernel's buffers take whole while the
    // simulator is stopped, so the link has nothing held against it when it resumes.
    ASSERT_NO_FATAL_FAILURE(StartOnApproach(100ms));
    sim->Signal(SIGSTOP);
    std::this_thread::sleep_for(10s);
    EXPECT_EQ(recorder.StatusTexts(), (std::vector<std::string>{kNotConnected, kConnected}))
        << "a stopped simulator is not a lost one";
    const std::size_t before = TextsSeen(*sim);
    sim->Signal(SIGCONT);
    EXPECT_TRUE(sim->WaitForCount(vrektest::IsEvent("call", {{"op", "Text"}}), before + 20, 5s))
        << "the texts sent while it was stopped, and after, reach it once it resumes";
    EXPECT_EQ(recorder.StatusTexts(), (std::vector<std::string>{kNotConnected, kConnected}));
    EXPECT_TRUE(g_bConnected.load());
    Finish("vrek-sim stopped 10 s (SIGSTOP), resumed", "10 s stopped");
}

TEST_F(SimFault, KilledAndStartedAgainIsNotPickedUp) {
    ASSERT_NO_FATAL_FAILURE(StartOnApproach());
    sim->Signal(SIGKILL);
    ASSERT_TRUE(recorder.WaitForStatus(kDisconnected, 5s));
    StartSimulator();                    // a new one, where the next open would go
    std::this_thread::sleep_for(3500ms); // longer than one retry interval
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("open"), 1ms)) << "one connection per run";
    EXPECT_EQ(recorder.StatusTexts(),
              (std::vector<std::string>{kNotConnected, kConnected, kDisconnected}));
    Finish("vrek-sim killed, started again", "1 kill, 1 restart");
}

} // namespace

// The trainer idling while connected, and vrek-sim serving 1, 10 and 64 clients, each beside
// a bare loop of the same rhythm measured in the same windows of time.
#include "bench/paths/Measures.h"
#include "bench/paths/ProcessPaths.h"
#include "bench/paths/RawClient.h"
#include "bench/paths/Rig.h"
#include "tests/support/ChildProcess.h"

#include <cmath>
#include <csignal>
#include <memory>
#include <poll.h>
#include <thread>

namespace vrekbench {

namespace {

using namespace std::chrono_literals;
constexpr int kWindows = 6; // interleaved repetitions: the run is cut into windows

// CPU % of a core that each process used over the same windows, window by window.
std::vector<std::vector<double>> CpuPercentByWindow(const std::vector<pid_t>& pids,
                                                    double seconds) {
    std::vector<std::vector<double>> percent(pids.size());
    const auto window = std::chrono::duration<double>(seconds / kWindows);
    for (int w = 0; w < kWindows; ++w) {
        std::vector<double> before;
        for (pid_t pid : pids) {
            before.push_back(CpuSeconds(pid));
        }
        const auto started = Clock::now();
        std::this_thread::sleep_for(window);
        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        for (std::size_t i = 0; i < pids.size(); ++i) {
            percent[i].push_back(100.0 * (CpuSeconds(pids[i]) - before[i]) / elapsed);
        }
    }
    return percent;
}

} // namespace

int MeasureIdle(const Programs& programs, double seconds) {
    Rig rig(programs.sim);
    if (!rig.ready()) {
        return 1;
    }
    const std::vector<std::string> offscreen{"QT_QPA_PLATFORM=offscreen"};
    vrektest::ChildProcess trainer({programs.trainer}, offscreen, rig.folder().string());
    if (!rig.sim().WaitFor(vrektest::IsEvent("call", {{"op", "RequestDataOnSimObject"}}), 20s)) {
        std::fprintf(stderr, "bench: the trainer did not connect\n");
        return 1;
    }
    vrektest::ChildProcess sleepLoop({programs.anchor, "sleep10"});
    vrektest::ChildProcess emptyWindow({programs.emptyWindow}, offscreen);
    const std::string port = std::to_string(rig.sim().port());
    vrektest::ChildProcess receiveLoop({"/proc/self/exe", "receive-loop", port, "10"});
    vrektest::ChildProcess quietLoop({"/proc/self/exe", "quiet-receive-loop", port, "10"});
    std::this_thread::sleep_for(2s); // start-up work is not idling
    const auto cpu = CpuPercentByWindow(
        {trainer.pid(), sleepLoop.pid(), emptyWindow.pid(), receiveLoop.pid(), quietLoop.pid()},
        seconds);
    const double trainerCpu = Median(cpu[0]);
    PrintRow("trainer idle, connected at 60 Hz: CPU (beside a 10 ms sleep loop)", trainerCpu,
             Median(cpu[1]), "%");
    PrintRow("trainer idle: CPU (beside a 10 ms sleep loop with one receive that finds nothing)",
             trainerCpu, Median(cpu[4]), "%");
    PrintRow("trainer idle: CPU (beside a 10 ms sleep loop with one receive of the sample)",
             trainerCpu, Median(cpu[3]), "%");
    PrintRow("trainer idle: CPU (beside an empty Qt window)", trainerCpu, Median(cpu[2]), "%");
    PrintRow("trainer idle: RSS (beside an empty Qt window)", ResidentMiB(trainer.pid()),
             ResidentMiB(emptyWindow.pid()), "MiB");
    return 0;
}

namespace {

// Inter-arrival deviations from the frame period, in ms, of every client over `seconds`.
// What queued before the measure began (the samples of the settling pause) is read away first:
// taken in one read, those would all share one arrival time and pass for frames sent together.
std::vector<double> FrameJitter(std::vector<std::unique_ptr<RawClient>>& clients, double seconds) {
    std::vector<std::vector<ArrivedSample>> arrived(clients.size());
    for (std::size_t i = 0; i < clients.size(); ++i) {
        pollfd queued{clients[i]->fd(), POLLIN, 0};
        while (::poll(&queued, 1, 0) == 1 && clients[i]->ReadSamples(Clock::now(), arrived[i])) {
        }
        arrived[i].clear();
    }
    std::vector<pollfd> fds;
    for (const auto& c : clients) {
        fds.push_back(pollfd{c->fd(), POLLIN, 0});
    }
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (::poll(fds.data(), fds.size(), 100) <= 0) {
            continue;
        }
        const auto now = Clock::now();
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if ((fds[i].revents & POLLIN) != 0) {
                clients[i]->ReadSamples(now, arrived[i]);
            }
        }
    }
    std::vector<double> jitter;
    for (const auto& samples : arrived) {
        for (std::size_t i = 2; i < samples.size(); ++i) { // the first frames settle the link
            const double ms =
                std::chrono::duration<double, std::milli>(samples[i].at - samples[i - 1].at)
                    .count();
            jitter.push_back(std::abs(ms - 1000.0 / 60.0));
        }
    }
    return jitter;
}

} // namespace

int RunReceiveLoop(std::uint16_t port, int sleepMs, RawClient::Asks asks) {
    RawClient client(port, asks);
    std::vector<ArrivedSample> scratch;
    while (client.connected() && client.ReadSamples(Clock::now(), scratch)) {
        scratch.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return 0;
}

int MeasureSimClients(const Programs& programs, double seconds) {
    Rig rig(programs.sim);
    if (!rig.ready()) {
        return 1;
    }
    for (int count : {1, 10, 64}) {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<RawClient>(rig.sim().port()));
        }
        vrektest::ChildProcess timer({programs.anchor, "timer60"});
        std::this_thread::sleep_for(500ms);
        const double simBefore = CpuSeconds(rig.sim().pid());
        const double timerBefore = CpuSeconds(timer.pid());
        const auto started = Clock::now();
        const std::vector<double> jitter = FrameJitter(clients, seconds);
        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        const double simCpu = 100.0 * (CpuSeconds(rig.sim().pid()) - simBefore) / elapsed;
        const double timerCpu = 100.0 * (CpuSeconds(timer.pid()) - timerBefore) / elapsed;
        timer.Signal(SIGTERM); // the timer prints its own jitter as it ends
        const auto timerJitter = timer.WaitForLine([](const std::string&) { return true; }, 5s);
        const std::string n = std::to_string(count);
        PrintRow("vrek-sim, " + n + " clients at 60 Hz: frame jitter p99 (beside a 60 Hz timer)",
                 Percentile(jitter, 99), timerJitter ? std::stod(*timerJitter) : 0.0, "ms");
        PrintRow("vrek-sim, " + n + " clients at 60 Hz: CPU per client (beside a 60 Hz timer)",
                 simCpu / count, timerCpu, "%");
    }
    return 0;
}

} // namespace vrekbench

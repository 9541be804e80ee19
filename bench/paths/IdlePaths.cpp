// The trainer idling while connected, beside a bare loop of the same rhythm measured in the same
// windows of time.
#include "bench/paths/Measures.h"
#include "bench/paths/ProcessPaths.h"
#include "bench/paths/RawClient.h"
#include "bench/paths/Rig.h"
#include "tests/support/ChildProcess.h"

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

int RunReceiveLoop(std::uint16_t port, int sleepMs, RawClient::Asks asks) {
    RawClient client(port, asks);
    std::vector<ArrivedSample> scratch;
    while (client.connected() && client.ReadSamples(Clock::now(), scratch)) {
        scratch.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return 0;
}

} // namespace vrekbench

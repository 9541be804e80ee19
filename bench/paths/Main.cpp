// bench_paths: measures of whole paths across processes, for scripts/bench. Each command
// prints ROW lines: measure, figure, anchor, ratio.
#include "bench/paths/LinkPaths.h"
#include "bench/paths/Measures.h"
#include "bench/paths/ProcessPaths.h"
#include "tests/support/ChildProcess.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace vrekbench;

// The period of a bare loop of 10 ms sleeps, run beside a latency measure: the time a poll
// that just missed a message adds.
class PollPeriod {
public:
    PollPeriod()
        : thread_([this] {
              while (!stop_) {
                  const auto started = Clock::now();
                  std::this_thread::sleep_for(10ms);
                  periods_.push_back(
                      std::chrono::duration<double, std::milli>(Clock::now() - started).count());
              }
          }) {}
    double StopMs() {
        stop_ = true;
        thread_.join();
        return Median(periods_);
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<double> periods_;
    std::thread thread_;
};

void PrintLatencyRows(const std::string& measure, const std::vector<double>& ms, double period) {
    const std::string n = " over " + std::to_string(ms.size());
    PrintRow(measure + ": p50" + n + " (beside half the poll period)", Percentile(ms, 50),
             period / 2, "ms");
    PrintRow(measure + ": p99" + n + " (beside the poll period)", Percentile(ms, 99), period, "ms");
}

std::vector<double> ReadLatencies(const vrektest::ChildProcess& child) {
    std::vector<double> ms;
    for (const std::string& line : child.Lines()) {
        ms.push_back(std::stod(line));
    }
    return ms;
}

// Several trainer links, each in a process of its own (the landing monitor is one per
// process), so that enough samples pass in a short run.
int Samples(const std::string& self, const std::string& sim, const std::string& seconds,
            int links) {
    PollPeriod period;
    std::vector<std::unique_ptr<vrektest::ChildProcess>> children;
    for (int i = 0; i < links; ++i) {
        children.push_back(std::make_unique<vrektest::ChildProcess>(
            std::vector<std::string>{self, "sample", sim, seconds}));
    }
    std::vector<double> all;
    for (auto& child : children) {
        if (child->WaitExit(std::chrono::seconds(std::stoi(seconds) + 30)) != 0) {
            std::fprintf(stderr, "bench: a link process failed\n");
            return 1;
        }
        const std::vector<double> ms = ReadLatencies(*child);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    PrintLatencyRows("sample sent by vrek-sim -> monitor advanced", all, period.StopMs());
    return 0;
}

int HotKey(const std::string& self, const std::string& sim, const std::string& presses) {
    PollPeriod period;
    vrektest::ChildProcess child({self, "hotkey-run", sim, presses});
    if (child.WaitExit(600s) != 0) {
        std::fprintf(stderr, "bench: the hot-key run failed\n");
        return 1;
    }
    PrintLatencyRows("hot key given to vrek-sim -> placement received", ReadLatencies(child),
                     period.StopMs());
    return 0;
}

int Usage() {
    std::fputs("usage: bench_paths samples|hotkey|idle|clients|start|lookup|gateway BUILD_DIR N\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return Usage();
    }
    const std::string command = argv[1];
    const std::string self = "/proc/self/exe";
    if (command == "sample") {
        return MeasureSampleToMonitor(argv[2], std::stod(argv[3]));
    }
    if (command == "receive-loop" || command == "quiet-receive-loop") {
        return RunReceiveLoop(static_cast<std::uint16_t>(std::stoi(argv[2])), std::stoi(argv[3]),
                              command == "receive-loop" ? RawClient::Asks::FlightSample
                                                        : RawClient::Asks::Nothing);
    }
    if (command == "hotkey-run") {
        return MeasureHotKeyToPlacement(argv[2], std::stoi(argv[3]));
    }
    const std::string build = argv[2];
    const Programs programs{build + "/simulator/vrek-sim", build + "/app/Vrek1",
                            build + "/tools/vrek-tool", build + "/bench/bench_anchor",
                            build + "/bench/bench_empty_window"};
    if (command == "samples") {
        // N seconds with 8 links: 8 x 60 samples a second.
        return Samples(self, programs.sim, argv[3], 8);
    }
    if (command == "hotkey") {
        return HotKey(self, programs.sim, argv[3]);
    }
    if (command == "idle") {
        return MeasureIdle(programs, std::stod(argv[3]));
    }
    if (command == "clients") {
        return MeasureSimClients(programs, std::stod(argv[3]));
    }
    if (command == "start") {
        return MeasureTrainerStart(programs, std::stoi(argv[3]));
    }
    if (command == "gateway") {
        return MeasureGateway(programs, std::stod(argv[3]));
    }
    if (command == "lookup") {
        return MeasureLookupProcess(programs, std::stoi(argv[3]));
    }
    return Usage();
}

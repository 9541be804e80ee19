// vrek-sim's start until it listens, with a scenery of a million runway ends and with a
// world-size one, beside `wc -l` counting the same file's lines; and its peak resident memory on
// the large one, beside the file's size.
#include "bench/paths/Measures.h"
#include "bench/paths/ProcessPaths.h"
#include "bench/paths/WorldFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vrekbench {

namespace {

using namespace std::chrono_literals;

// A million runway ends: 250,000 airports of the world file's layout.
constexpr int kMillionEndAirports = 1'000'000 / kRunwayEndsPerAirport;

// Both figures stay 0 when the simulator does not report that it is listening in time.
struct SimStart {
    double ms = 0.0;
    double peakMiB = 0.0;
};

// Times one start from just before the process is created until its log says it is listening, then
// reads the peak and shuts the simulator down.
SimStart StartSim(const Programs& programs, const std::string& runways) {
    SimStart start;
    const auto started = Clock::now();
    vrektest::ChildProcess sim({programs.sim, "--headless", "--port", "0", "--runways", runways});
    // The quotes belong to the match, so the word has to stand as a whole JSON string in the line.
    const auto listening = sim.WaitForLine(
        [](const std::string& line) { return line.find("\"listening\"") != std::string::npos; },
        60s);
    if (listening) {
        start.ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        // Read while the simulator is still alive, since its /proc entry goes with it, and after
        // the time is taken, so that the reading adds nothing to it.
        start.peakMiB = PeakResidentMiB(sim.pid());
    }
    // Sent after a timeout too, so that a slow simulator is asked to leave before the next run is
    // timed.
    sim.SendLine(R"({"command":"quit"})");
    sim.WaitExit(10s);
    return start;
}

void PrintStartRows(const std::string& what, const std::vector<SimStart>& starts,
                    const std::vector<double>& counts) {
    std::vector<double> ms;
    for (const SimStart& s : starts) {
        ms.push_back(s.ms);
    }
    PrintRow("vrek-sim start to listening, " + what + " (beside wc -l FILE)", Median(ms),
             Median(counts), "ms");
}

} // namespace

int MeasureSceneryStart(const Programs& programs, int repetitions) {
    vrektest::TempFolder folder;
    const std::string large = folder.File("million.csv").string();
    const std::string world = folder.File("world.csv").string();
    // Four ends an airport make 1,000,000 lines in the first file; the second takes the default of
    // 19,500 airports, hence 78,000 lines. If either cannot be written, no row is printed.
    if (!WriteWorldFile(large, "RKSI", kMillionEndAirports) || !WriteWorldFile(world, "RKSI")) {
        return 1;
    }
    std::vector<SimStart> largeStarts, worldStarts;
    std::vector<double> largeCounts, worldCounts;
    // Simulator and wc take turns on the same file, so a change in the machine's load during the
    // measure falls on both sides of the ratio.
    for (int i = 0; i < repetitions; ++i) {
        largeStarts.push_back(StartSim(programs, large));
        largeCounts.push_back(RunMs({"/usr/bin/wc", "-l", large}));
        worldStarts.push_back(StartSim(programs, world));
        worldCounts.push_back(RunMs({"/usr/bin/wc", "-l", world}));
    }
    PrintStartRows("1,000,000-line scenery", largeStarts, largeCounts);
    std::vector<double> peaks;
    for (const SimStart& s : largeStarts) {
        peaks.push_back(s.peakMiB);
    }
    // Divided by 2^20 to match the MiB of the peak. The ratio then reads as bytes of memory per
    // byte of file: a peak of 100 MiB for a 50 MiB file prints 2.00x.
    const double fileMiB = static_cast<double>(std::filesystem::file_size(large)) / (1 << 20);
    PrintRow("vrek-sim peak resident memory, same start (beside the file's size)", Median(peaks),
             fileMiB, "MiB");
    PrintStartRows("world file of 78,000 lines", worldStarts, worldCounts);
    return 0;
}

} // namespace vrekbench

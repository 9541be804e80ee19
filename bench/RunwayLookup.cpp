// The runway lookup of the airport whose lines come last in a world-size runway file, against a
// raw read() of the same file and a line-by-line stdio read of it: on the generated file with
// every number in full, and on one with the real world file's line lengths.
#include "approach/Approach.h"
#include "bench/paths/ReadBlock.h"
#include "bench/paths/WorldFile.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class SilentPrompts : public Prompts {
public:
    void MessageBox(const std::string&) override {}
    void ErrorBox(const std::string&) override {}
    std::optional<std::string> OpenFile(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> SaveFile(const FileDialogOptions&) override { return {}; }
    void ShowChecklist(const std::string&) override {}
};

// Written once per run and removed when the run ends; its last airport is the one looked up.
class WorldFile {
public:
    explicit WorldFile(bool realLayout) : path(folder.File("r4.csv").string()) {
        if (!(realLayout ? vrekbench::WriteRealLayoutWorldFile(path, "RKSI")
                         : vrekbench::WriteWorldFile(path, "RKSI"))) {
            std::abort();
        }
    }

    const std::string& Path() const { return path; }

private:
    vrektest::TempFolder folder;
    std::string path;
};

// The generated world file, every number written in full, or with the real file's line
// lengths (state.range(0) 1).
const std::string& WorldFilePath(const benchmark::State& state) {
    static const WorldFile full(false);
    static const WorldFile realLayout(true);
    return state.range(0) == 1 ? realLayout.Path() : full.Path();
}

// The least any lookup must do: read the whole file, in blocks of the lookup's size and
// alignment (a block that starts off a cache line can be read slower).
void BM_RawRead(benchmark::State& state) {
    const std::string& path = WorldFilePath(state);
    const vrekbench::ReadBlock block;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t n; (n = ::read(fd, block.Data(), kRunwayReadBlock)) > 0;) {
            total += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A plain line-by-line read through stdio, as the lookup once read.
void BM_FgetsLines(benchmark::State& state) {
    const std::string& path = WorldFilePath(state);
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.c_str(), "r");
        char line[1024];
        int lines = 0;
        while (std::fgets(line, sizeof line, in) != nullptr) {
            ++lines;
        }
        std::fclose(in);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_FgetsLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RunwayLookupOfTheLastAirport(benchmark::State& state) {
    const std::string& path = WorldFilePath(state);
    SilentPrompts prompts;
    for (auto _ : state) {
        const RunwayLookup found = LoadRunways("RKSI", prompts, path);
        benchmark::DoNotOptimize(found);
    }
    if (GetRunwayTable().size() != vrekbench::kRunwayEndsPerAirport) {
        state.SkipWithError("the last airport was not found");
    }
}
BENCHMARK(BM_RunwayLookupOfTheLastAirport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

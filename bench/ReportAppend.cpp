// The cost per landing of the report file: one block appended and flushed to the disk, beside
// the same append without the flush. The file lies in a fresh folder in the current directory,
// on the disk where the trainer's working folder would be, not in a memory file system.
#include "landing/Landing.h"
#include "platform/files/File.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A folder of its own beside the current directory's files, removed with everything in it.
class BenchFolder {
public:
    BenchFolder() {
        char name[] = "bench-report-XXXXXX";
        if (mkdtemp(name) != nullptr) {
            path_ = std::filesystem::absolute(name);
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string File() const { return (path_ / "LandingReport.txt").string(); }

private:
    std::filesystem::path path_;
};

void BM_AppendAndFlush(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.File();
    const std::string block = BuildReportFileBlock(LandingResult{});
    for (auto _ : state) {
        if (!AppendReportBlock(path, block)) {
            state.SkipWithError("cannot append to the report file");
            return;
        }
    }
}

// What the append did before it flushed: open for appending, one whole write, close.
void BM_AppendAlone(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.File();
    const std::string block = BuildReportFileBlock(LandingResult{});
    for (auto _ : state) {
        platform::files::OpenFile file(path, platform::files::Access::Append);
        const bool whole = file.IsOpen() && platform::files::AppendWhole(
                                                file.Get(), platform::files::NativeLineEnds(block));
        if (!file.Release() || !whole) {
            state.SkipWithError("cannot append to the report file");
            return;
        }
    }
}

BENCHMARK(BM_AppendAndFlush)->UseRealTime();
BENCHMARK(BM_AppendAlone)->UseRealTime();

} // namespace

// The runway lookup of the airport whose lines come last in a world-size runway file, against a
// plain line-by-line read of the same file.
#include "approach/Approach.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kAirports = 11000;
constexpr int kRunwayEndsPerAirport = 4; // 44,000 lines

class SilentPrompts : public Prompts {
public:
    void MessageBox(const std::string&) override {}
    void ErrorBox(const std::string&) override {}
    std::optional<std::string> OpenFile(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> SaveFile(const FileDialogOptions&) override { return {}; }
    void ShowChecklist(const std::string&) override {}
};

std::string AirportCode(int n) {
    std::string code(4, 'A');
    for (int i = 3; i >= 0; --i) {
        code[i] = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    return code;
}

// Written once per run, in the real column layout, and removed when the run ends; the last
// airport is the one looked up.
class WorldFile {
public:
    WorldFile()
        : folder(std::filesystem::temp_directory_path() /
                 ("vrek-bench-" + std::to_string(::getpid()))),
          path((folder / "r4.csv").string()) {
        std::filesystem::create_directories(folder);
        std::FILE* out = std::fopen(path.c_str(), "w");
        for (int a = 0; a < kAirports; ++a) {
            const std::string code = AirportCode(a * 37 % (26 * 26 * 26 * 26));
            for (int r = 0; r < kRunwayEndsPerAirport; ++r) {
                std::fprintf(out, "%s,%02d%d%d,%.6f,%.6f,%d,%.1f,%d,%s,%d,%.1f\n", code.c_str(),
                             (a + r * 9) % 36 + 1, r, r % 3, -60.0 + a % 120 + r * 0.001,
                             -170.0 + a % 340 + r * 0.002, a % 5000, (r * 90 + a % 90) * 1.0,
                             8000 + a % 5000, r % 2 == 0 ? "110.90" : "0", 150 + a % 100,
                             -(a % 20) * 0.5);
            }
        }
        std::fclose(out);
    }
    ~WorldFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    const std::string& Path() const { return path; }

private:
    std::filesystem::path folder;
    std::string path;
};

const std::string& WorldFilePath() {
    static const WorldFile file;
    return file.Path();
}

std::string LastAirport() {
    return AirportCode((kAirports - 1) * 37 % (26 * 26 * 26 * 26));
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& path = WorldFilePath();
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
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

void BM_RunwayLookupOfTheLastAirport(benchmark::State& state) {
    const std::string& path = WorldFilePath();
    const std::string code = LastAirport();
    SilentPrompts prompts;
    for (auto _ : state) {
        const RunwayLookup found = LoadRunways(code, prompts, path);
        benchmark::DoNotOptimize(found);
    }
    if (GetRunwayTable().size() != kRunwayEndsPerAirport) {
        state.SkipWithError("the last airport was not found");
    }
}
BENCHMARK(BM_RunwayLookupOfTheLastAirport)->Unit(benchmark::kMicrosecond);

} // namespace

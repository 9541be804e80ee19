// vrek-sim's start: its scenery read from a world-size runway file (78,000 runway ends), and
// from the same number of ends that all belong to one airport, where every end's opposite is
// looked for among many.
#include "bench/paths/WorldFile.h"
#include "simulator/world/Scenery.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder()
        : path_(fs::temp_directory_path() / ("vrek-bench-scenery-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

const std::string& WorldPath() {
    static const std::string path = [] {
        std::string p = Folder().File("world.csv");
        if (!vrekbench::WriteWorldFile(p, "RKSI")) {
            std::abort();
        }
        return p;
    }();
    return path;
}

// One airport, its ends in pairs along parallel runways 200 m apart.
const std::string& OneAirportPath(int ends) {
    static const std::string path = [ends] {
        std::string p = Folder().File("one-airport.csv");
        std::FILE* out = std::fopen(p.c_str(), "w");
        for (int i = 0; i < ends / 2; ++i) {
            double lon = 126.0 + i * 0.0018;
            std::fprintf(out, "ONEA,0360,37.000000,%.6f,20,360.0,0,0,0,0.0\n", lon);
            std::fprintf(out, "ONEA,0180,37.027000,%.6f,20,180.0,0,0,0,0.0\n", lon);
        }
        std::fclose(out);
        return p;
    }();
    return path;
}

void LoadOrFail(benchmark::State& state, const std::string& path, std::size_t ends) {
    for (auto _ : state) {
        simulator::world::Scenery scenery;
        std::string error;
        if (scenery.LoadFile(path, error) != simulator::world::LoadResult::Loaded ||
            scenery.Thresholds().size() != ends) {
            state.SkipWithError("the file did not load whole");
        }
        benchmark::DoNotOptimize(scenery);
    }
}

void BM_SceneryOfAWorldFile(benchmark::State& state) {
    LoadOrFail(state, WorldPath(), vrekbench::kWorldAirports * vrekbench::kRunwayEndsPerAirport);
}
BENCHMARK(BM_SceneryOfAWorldFile)->Unit(benchmark::kMillisecond);

void BM_SceneryOfOneLargeAirport(benchmark::State& state) {
    LoadOrFail(state, OneAirportPath(20000), 20000);
}
BENCHMARK(BM_SceneryOfOneLargeAirport)->Unit(benchmark::kMillisecond);

} // namespace

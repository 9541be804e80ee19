// vrek-sim's start with a runway file it cannot use or that is very large: a device or a FIFO
// is refused with a message and the simulator serves on flat ground; a SIGTERM that comes while
// a large file loads ends it with its usual exit, without finishing the load.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileTraps.h"
#include "tests/support/SimProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace vrektest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class TempFolder {
public:
    TempFolder()
        : path_(fs::temp_directory_path() / ("vrek-startup-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Many airports with four ends each; large enough that loading it takes a noticeable while.
std::string WriteLargeRunwayFile(const fs::path& folder, int airports) {
    std::string path = (folder / "large.csv").string();
    std::FILE* out = std::fopen(path.c_str(), "w");
    for (int a = 0; a < airports; ++a) {
        for (int r = 0; r < 4; ++r) {
            std::fprintf(out, "A%03d,%02d%d0,%.6f,%.6f,%d,%.1f,0,%s,0,%.1f\n", a % 1000,
                         (r * 9) % 36 + 1, r, -60.0 + a % 120 + r * 0.001,
                         -170.0 + a % 340 + r * 0.002, a % 5000, r * 90.0,
                         r % 2 == 0 ? "110.90" : "0", -(a % 20) * 0.5);
        }
    }
    std::fclose(out);
    return path;
}

bool SawLine(const ChildProcess& child, const std::string& part) {
    for (const std::string& line : child.Lines()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class UnusableRunwayFile : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(UnusableRunwayFile, IsRefusedAndTheSimulatorServesOnFlatGround) {
    TempFolder folder;
    std::string path = MakeNotAFile(GetParam().kind, folder.path(), "r4.csv");
    FifoRelease release(path);
    SimProcess sim({"--runways", path}, {}, SimFlight::Flying);
    EXPECT_TRUE(sim.started());
    EXPECT_FALSE(release.Released()) << "vrek-sim waited on the FIFO";
    EXPECT_EQ(sim.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableRunwayFile, ::testing::ValuesIn(kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The signal is already waiting when vrek-sim starts (a shell sends it to itself with it
// blocked, then becomes vrek-sim): the load must give up at once rather than finish.
TEST(StartupSignal, ASignalWaitingAtTheStartEndsTheLoadAndTheSimulator) {
    TempFolder folder;
    std::string runways = WriteLargeRunwayFile(folder.path(), 50000);
    sigset_t term, old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &old);
    ChildProcess sim({"/bin/sh", "-c", "kill -TERM $$; exec \"$0\" \"$@\"",
                      SimProcess::DefaultPath(), "--headless", "--port", "0", "--runways",
                      runways});
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.WaitExit(30s), 0);
    EXPECT_TRUE(sim.WaitForOutputEnd(5s));
    EXPECT_FALSE(SawLine(sim, "\"listening\"")) << "the load went on to the end";
}

// True once the process blocks SIGTERM: the simulator is past its start and about to load.
bool BlocksSigterm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigBlk:", 0) == 0) {
            return (std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

TEST(StartupSignal, SigtermDuringALargeLoadEndsTheSimulatorWithItsUsualExit) {
    TempFolder folder;
    std::string runways = WriteLargeRunwayFile(folder.path(), 50000);
    ChildProcess sim(
        {SimProcess::DefaultPath(), "--headless", "--port", "0", "--runways", runways});
    ASSERT_TRUE(sim.started());
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!BlocksSigterm(sim.pid()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(BlocksSigterm(sim.pid()));
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.WaitExit(20s), 0);
}

} // namespace
} // namespace vrektest

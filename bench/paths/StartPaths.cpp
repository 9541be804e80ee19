// The runway lookup of the last airport of a world-size file, in this process and as the
// vrek-tool command, and the trainer's start until its runway list is filled; each beside the
// plainest way to do the same reading, repetitions interleaved.
#include "approach/Approach.h"
#include "bench/paths/Measures.h"
#include "bench/paths/ProcessPaths.h"
#include "bench/paths/ReadBlock.h"
#include "bench/paths/WorldFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ClientFolder.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vrekbench {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

double MsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double RawReadMs(const std::string& path) {
    const auto started = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ReadBlock block;
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, block.Data(), kRunwayReadBlock)) > 0;) {
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const double ms = MsSince(started);
    return total > 0 ? ms : 0.0;
}

double LookupMs(const std::string& path) {
    ScriptedPrompts prompts;
    const auto started = Clock::now();
    const RunwayLookup found = LoadRunways("RKSI", prompts, path);
    const double ms = MsSince(started);
    return found == RunwayLookup::Found ? ms : 0.0;
}

} // namespace

int MeasureLookupProcess(const Programs& programs, int repetitions) {
    vrektest::TempFolder folder;
    const std::string world = folder.File("r4.csv").string();
    if (!WriteWorldFile(world, "RKSI")) {
        return 1;
    }
    std::vector<double> lookup, raw, tool, cat;
    for (int i = 0; i < repetitions; ++i) {
        // Each goes first every other time, so neither always finds the caches the other left.
        if (i % 2 == 0) {
            lookup.push_back(LookupMs(world));
            raw.push_back(RawReadMs(world));
        } else {
            raw.push_back(RawReadMs(world));
            lookup.push_back(LookupMs(world));
        }
        tool.push_back(RunMs({programs.tool, "runways", world, "RKSI"}));
        cat.push_back(RunMs({"/bin/cat", world}));
    }
    PrintRow("runway lookup of the last airport, in process (beside a raw read() of the file)",
             Median(lookup), Median(raw), "ms");
    PrintRow("vrek-tool runways FILE CODE, whole process (beside cat FILE)", Median(tool),
             Median(cat), "ms");
    return 0;
}

namespace {

// Starts the trainer in `folder` and times it until its link first connects, which it does
// right after filling the runway list of its default airport.
double TrainerStartMs(const Programs& programs, const fs::path& folder, int listener) {
    const auto started = Clock::now();
    vrektest::ChildProcess trainer({programs.trainer}, {"QT_QPA_PLATFORM=offscreen"},
                                   folder.string());
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 20000) != 1) {
        return 0.0;
    }
    const double ms = MsSince(started);
    ::close(::accept(listener, nullptr, nullptr));
    return ms;
}

int ListenOnLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

int MeasureTrainerStart(const Programs& programs, int repetitions) {
    vrektest::TempFolder folder;
    std::uint16_t port = 0;
    const int listener = ListenOnLoopback(port);
    const fs::path worldFolder = folder.File("world");
    const fs::path smallFolder = folder.File("small");
    for (const fs::path& f : {worldFolder, smallFolder}) {
        fs::create_directories(f);
        vrektest::PointClientAt(f, port);
    }
    if (listener < 0 || !WriteWorldFile((worldFolder / "r4.csv").string(), "RKSI")) {
        return 1;
    }
    std::ofstream(smallFolder / "r4.csv") << "RKSI,0151,37.46,126.44,23,153.0,0,110.5,0,-8.0\n";
    std::vector<double> world, small;
    for (int i = 0; i < repetitions; ++i) {
        world.push_back(TrainerStartMs(programs, worldFolder, listener));
        small.push_back(TrainerStartMs(programs, smallFolder, listener));
    }
    ::close(listener);
    PrintRow("trainer start to runway list filled, world file (beside a one-airport file)",
             Median(world), Median(small), "ms");
    return 0;
}

} // namespace vrekbench

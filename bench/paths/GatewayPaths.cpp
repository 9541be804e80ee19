// vrek-sim as the FlightGear gateway beside a bare UDP hop, in the same run: lines of the
// generic protocol, one at a time, to vrek-sim (which serves each as a frame to one client asking
// for the trainer's flight sample) and to a process that sends each datagram straight back. The
// two alternate line by line, with a pause after each so that both wait idle for every line as
// they do for fgfs's 60 a second, and share one core. Rows: each one's CPU time per line, and the
// time from a line's send to the client's sample (to the datagram's return).
#include "bench/paths/Measures.h"
#include "bench/paths/ProcessPaths.h"
#include "bench/paths/RawClient.h"
#include "bench/paths/Rig.h"
#include "tests/simulator/flightgear/FakeFgfs.h"
#include "tests/simulator/flightgear/StreamLines.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vrekbench {

namespace {

using namespace std::chrono_literals;

constexpr auto kBetweenLines = 1ms;

// A UDP socket of this process connected to 127.0.0.1:port.
int ConnectedUdp(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 2000) == 1;
}

double Us(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Both receivers on one core and this process on another, when there are two: each line then
// wakes either the same way, where processes left to the scheduler land on cores that differ
// run to run in how long they take to wake (ratios from 1.4x to 2.3x for the same build).
void ShareOneCore(const std::vector<pid_t>& receivers) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return;
    }
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cores.push_back(cpu);
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cores.back(), &one);
    for (pid_t pid : receivers) {
        sched_setaffinity(pid, sizeof one, &one);
    }
    CPU_ZERO(&one);
    CPU_SET(cores.front(), &one);
    sched_setaffinity(0, sizeof one, &one);
}

struct Side {
    pid_t pid;
    int fd; // where its lines go
    std::vector<double> hopUs;
    double cpuBefore = 0;
};

// One line to the gateway, until its sample arrives; false when none comes.
bool GatewayLine(Side& gateway, RawClient& client, const std::string& line) {
    std::vector<ArrivedSample> arrived;
    const auto sent = Clock::now();
    ::send(gateway.fd, line.data(), line.size(), 0);
    while (arrived.empty()) {
        if (!Readable(client.fd()) || !client.ReadSamples(Clock::now(), arrived)) {
            return false;
        }
    }
    gateway.hopUs.push_back(Us(arrived.front().at - sent));
    return true;
}

// The same line to the bare hop, until it comes back.
bool HopLine(Side& hop, const std::string& line) {
    char back[65536];
    const auto sent = Clock::now();
    ::send(hop.fd, line.data(), line.size(), 0);
    if (!Readable(hop.fd) || ::recv(hop.fd, back, sizeof back, 0) <= 0) {
        return false;
    }
    hop.hopUs.push_back(Us(Clock::now() - sent));
    return true;
}

void PrintGatewayRows(const Side& gateway, const Side& hop, std::size_t lines) {
    const std::string n = " over " + std::to_string(lines) + " lines";
    PrintRow("FlightGear gateway: vrek-sim's CPU per line (beside a bare UDP hop's)" + n,
             (CpuSeconds(gateway.pid) - gateway.cpuBefore) * 1e6 / lines,
             (CpuSeconds(hop.pid) - hop.cpuBefore) * 1e6 / lines, "us");
    PrintRow("FlightGear gateway: line -> vrek-sim's send, p50 (beside a bare UDP hop)",
             Percentile(gateway.hopUs, 50), Percentile(hop.hopUs, 50), "us");
    PrintRow("FlightGear gateway: line -> vrek-sim's send, p99 (beside a bare UDP hop)",
             Percentile(gateway.hopUs, 99), Percentile(hop.hopUs, 99), "us");
}

} // namespace

int MeasureGateway(const Programs& programs, double seconds) {
    fgtest::FakeProps props;
    const std::uint16_t streamPort = fgtest::FreePort(SOCK_DGRAM);
    const vrektest::TempFolder folder;
    vrektest::SimProcess sim({"--flightgear", "127.0.0.1:" + std::to_string(props.port()),
                              "--fg-stream", std::to_string(streamPort), "--runways",
                              folder.Write("r4.csv", kTestRunways)},
                             programs.sim, vrektest::SimFlight::Flying);
    vrektest::ChildProcess anchor({programs.anchor, "udp-hop"});
    const auto port = anchor.WaitForLine([](const std::string&) { return true; }, 5s);
    if (!sim.started() || !port) {
        std::fprintf(stderr, "bench: vrek-sim or the UDP hop did not start\n");
        return 1;
    }
    ShareOneCore({sim.pid(), anchor.pid()});
    RawClient client(sim.port());
    Side gateway{sim.pid(), ConnectedUdp(streamPort), {}};
    Side hop{anchor.pid(), ConnectedUdp(static_cast<std::uint16_t>(std::stoi(*port))), {}};
    std::vector<std::string> lines;
    for (int i = 0; i < 600; ++i) { // ten seconds of fgfs's frames, over and over
        lines.push_back(
            fgtest::Line({{"/fdm/jsbsim/simulation/sim-time-sec", std::to_string(i / 60.0)},
                          {"/position/altitude-agl-ft", std::to_string(900 - i)},
                          {"/position/latitude-deg", "21.3"}}) +
            "\n");
    }
    // The first lines end the stall and settle the client's connection.
    for (int i = 0; i < 60 && GatewayLine(gateway, client, lines[i]); ++i) {
        std::this_thread::sleep_for(kBetweenLines);
    }
    gateway.hopUs.clear();
    gateway.cpuBefore = CpuSeconds(gateway.pid);
    hop.cpuBefore = CpuSeconds(hop.pid);
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    std::size_t count = 0;
    for (; Clock::now() < until; ++count) {
        const std::string& line = lines[count % lines.size()];
        if (!GatewayLine(gateway, client, line) || !HopLine(hop, line)) {
            std::fprintf(stderr, "bench: a line went unanswered\n");
            return 1;
        }
        std::this_thread::sleep_for(kBetweenLines);
    }
    PrintGatewayRows(gateway, hop, count);
    ::close(gateway.fd);
    ::close(hop.fd);
    anchor.Signal(SIGTERM);
    sim.Quit();
    return 0;
}

} // namespace vrekbench

#include "simulator/RunLoop.h"

#include "simulator/CommandInput.h"
#include "simulator/Commands.h"
#include "simulator/EventLog.h"
#include "simulator/FrameLoop.h"
#include "simulator/PromptWakeUps.h"
#include "simulator/TraceRecorder.h"
#include "simulator/flight/FlightDriver.h"
#include "simulator/flightgear/FlightGearSource.h"
#include "simulator/flightgear/LaunchArgs.h"
#include "simulator/flightgear/PropsAddress.h"
#include "simulator/server/ReadySet.h"
#include "simulator/server/SimServer.h"
#include "simulator/server/SimWorld.h"
#include "simulator/xplane/XPlaneSource.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/signalfd.h>
#include <unistd.h>

namespace simulator {

namespace {

// SIGTERM and SIGINT become readable on a descriptor, so they end the loop like "quit".
int OpenSignalFd() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return signalfd(-1, &set, SFD_CLOEXEC);
}

// A SIGTERM or SIGINT come while the runway file loads, before the loop watches for it.
bool SignalPending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}

// What a turn's wait may find besides the server's sockets, under keys below the server's.
enum LoopKey : std::uint64_t { kSignalKey, kInputKey, kSourceKey, kSourceSideKey };

// What every way of serving shares: the server and its world, the log, the one epoll set, the
// termination signals' descriptor, and the window, if any.
struct Host {
    server::SimServer& server;
    server::SimWorld& world;
    EventLog& log;
    server::ReadySet& ready;
    int signalFd;
    UiBridge* ui;
};

struct Loop {
    Host& host;
    FrameLoop& frames;
    CommandInput& input;
    CommandHandler& commands;
    bool inputOpen = true;
    // Standard input from a file or /dev/null, which epoll cannot watch: poll() finds such a
    // one always ready, so it is read at every turn, without waiting.
    bool inputUnwatched = false;
    int sourceFd = -1; // the source's descriptors in the set
    int sideFd = -1;

    // The source names its descriptors at every turn; each is registered when first named, and
    // leaves the set as the source closes it.
    void Follow(int& watched, int fd, LoopKey key) {
        if (fd != watched && fd >= 0) {
            host.ready.Watch(fd, key);
        }
        watched = fd;
    }

    // False when standard input has ended and that ends the simulator.
    bool ReadInput() {
        if (input.ReadAvailable()) {
            return true;
        }
        if (host.ui == nullptr) {
            return false;
        }
        if (!inputUnwatched) {
            host.ready.Forget(input.fd());
        }
        inputOpen = false;
        return true;
    }

    // One wait and what it found; false once the simulator is to stop.
    bool Turn() {
        FrameLoop::Clock::time_point now = FrameLoop::Clock::now();
        FrameWait source = frames.Wait(now);
        Follow(sourceFd, source.fd, kSourceKey);
        Follow(sideFd, source.sideFd, kSourceSideKey);
        const bool inputReadyAnyway = inputOpen && inputUnwatched;
        std::span<const epoll_event> ready;
        if (!host.ready.Wait(source.deadline > now && !inputReadyAnyway
                                 ? source.deadline - now
                                 : FrameLoop::Clock::duration::zero(),
                             ready)) {
            return false;
        }
        bool inputReady = inputReadyAnyway;
        bool sideReady = false;
        for (const epoll_event& event : ready) {
            if (event.data.u64 == kSignalKey) {
                return false;
            }
            inputReady = inputReady || event.data.u64 == kInputKey;
            sideReady = sideReady || event.data.u64 == kSourceSideKey;
        }
        if (inputReady && inputOpen && !ReadInput()) {
            return false;
        }
        if (commands.quitRequested() || (host.ui != nullptr && host.ui->QuitRequested())) {
            return false;
        }
        host.server.HandleReady(ready);
        if (sideFd >= 0) {
            frames.SideReady(sideReady);
        }
        frames.RunReadyFrames(FrameLoop::Clock::now());
        return true;
    }
};

// Serves the clients from `source` until a quit.
void Serve(Host& host, AircraftSource& source) {
    FrameLoop frames(host.server, host.world, source, host.log, host.ui);
    CommandHandler commands(host.world, host.server, host.log);
    commands.SetSource(&source, &frames.State());
    CommandInput input(STDIN_FILENO, commands);
    AskForPromptWakeUps();
    if (host.ui != nullptr) {
        host.ui->SetState(&frames.State());
    }
    host.ready.Watch(host.signalFd, kSignalKey);
    Loop loop{host, frames, input, commands};
    loop.inputUnwatched = !host.ready.Watch(input.fd(), kInputKey);
    host.server.WatchIn(host.ready);
    while (loop.Turn()) {
    }
    if (host.ui != nullptr) {
        host.ui->SetState(nullptr);
    }
}

// The aircraft of a running fgfs; false when the stream's port cannot be bound.
bool ServeFlightGear(const Options& options, Host& host) {
    std::string error;
    std::optional<flightgear::PropsAddress> props =
        flightgear::ParsePropsAddress(options.flightgear.props, error);
    flightgear::GatewaySetup setup;
    setup.propsPort = props ? props->port : 0;
    setup.streamPort = options.flightgear.streamPort;
    setup.runwaysPath = options.runwaysPath;
    setup.aircraft = options.flightgear.aircraft;
    if (options.pilotGiven) {
        setup.pilot = world::ParsePilotStyle(options.pilot);
    }
    flightgear::FlightGearSource source(host.log, setup);
    if (!source.Start(error)) {
        std::fprintf(stderr, "vrek-sim: cannot bind the stream's port 127.0.0.1:%u: %s\n",
                     static_cast<unsigned>(setup.streamPort), error.c_str());
        return false;
    }
    host.log.Write(Json{{"event", "listening"}, {"port", host.server.port()}});
    Serve(host, source);
    return true;
}

// The aircraft of a running X-Plane; false when the socket cannot be had.
bool ServeXPlane(const Options& options, Host& host) {
    std::string error;
    xplane::XPlaneSetup setup;
    setup.address =
        *xplane::ParseXPlaneAddress(options.xplane.address, options.xplane.remote, error);
    setup.runwaysPath = options.runwaysPath;
    xplane::XPlaneSource source(host.log, setup);
    if (!source.Start(error)) {
        std::fprintf(stderr, "vrek-sim: cannot open a UDP socket for X-Plane: %s\n", error.c_str());
        return false;
    }
    host.log.Write(Json{{"event", "listening"}, {"port", host.server.port()}});
    Serve(host, source);
    return true;
}

} // namespace

int RunSimulator(const Options& options, UiBridge* ui) {
    int signalFd = OpenSignalFd();
    EventLog log(stdout);
    server::SimWorld world;
    world.standIn = options.as;
    // Before the server, which keeps its sockets in it until its last connection has closed.
    server::ReadySet ready;
    if (!ready.ok()) {
        std::fprintf(stderr, "vrek-sim: cannot make an epoll set: %s\n", std::strerror(errno));
        return 1;
    }
    server::SimServer server(world, log);
    Host host{server, world, log, ready, signalFd, ui};
    std::string error;
    if (!server.Listen(options.port, error)) {
        std::fprintf(stderr, "vrek-sim: cannot listen on 127.0.0.1:%u: %s\n",
                     static_cast<unsigned>(options.port), error.c_str());
        return 1;
    }
    TraceRecorder recorder;
    if (!options.recordPath.empty()) {
        if (!recorder.Open(options.recordPath, error)) {
            std::fprintf(stderr, "vrek-sim: cannot write %s: %s\n", options.recordPath.c_str(),
                         error.c_str());
            return 1;
        }
        world.served = [&recorder, &world](int client, const server::DataDefinition& def,
                                           const ServedAircraft& a) {
            recorder.Served(client, def, a, world.clockMs);
        };
    }
    if (!options.flightgear.props.empty() || !options.xplane.address.empty()) {
        bool served = options.xplane.address.empty() ? ServeFlightGear(options, host)
                                                     : ServeXPlane(options, host);
        server.QuitAll();
        close(signalFd);
        return served ? 0 : 1;
    }
    flight::FlightSetup setup{
        options.frozen, options.runwaysPath,    *world::ParsePilotStyle(options.pilot),
        options.seed,   RateNote(options.rate), options.rate};
    setup.stopLoading = SignalPending;
    flight::FlightDriver driver(log, setup);
    if (SignalPending()) {
        close(signalFd);
        return 0;
    }
    Json listening{{"event", "listening"}, {"port", server.port()}};
    if (!setup.note.empty()) {
        listening["note"] = setup.note;
    }
    log.Write(listening);
    Serve(host, driver);
    server.QuitAll();
    close(signalFd);
    return 0;
}

int PrintFlightGearArgs(const FlightGearOptions& fg) {
    namespace fgs = flightgear;
    std::error_code ec;
    auto dir = fgs::FindDataDir(std::filesystem::read_symlink("/proc/self/exe", ec));
    if (!dir) {
        std::fputs("vrek-sim: cannot find our FlightGear files (flightgear/Protocol/vrek.xml) "
                   "beside the program; build the project first\n",
                   stderr);
        return 1;
    }
    for (const std::string& arg :
         fgs::LaunchArgs(*dir, fg.propsPort != 0 ? fg.propsPort : fgs::kDefaultPropsPort,
                         fg.streamPort != 0 ? fg.streamPort : fgs::kDefaultStreamPort)) {
        std::printf("%s\n", arg.c_str());
    }
    return 0;
}

} // namespace simulator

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
#include "simulator/server/SimServer.h"
#include "simulator/server/SimWorld.h"
#include "simulator/xplane/XPlaneSource.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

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

timespec ToTimespec(FrameLoop::Clock::duration d) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

struct Loop {
    server::SimServer& server;
    FrameLoop& frames;
    CommandInput& input;
    CommandHandler& commands;
    int signalFd;
    UiBridge* ui;
    bool inputOpen = true;

    // One wait and what it found; false once the simulator is to stop.
    bool Turn() {
        FrameLoop::Clock::time_point now = FrameLoop::Clock::now();
        FrameWait source = frames.Wait(now);
        std::vector<pollfd> fds{{signalFd, POLLIN, 0},
                                {inputOpen ? input.fd() : -1, POLLIN, 0},
                                {source.fd, POLLIN, 0}};
        server.AddPollFds(fds);
        timespec wait = ToTimespec(source.deadline > now ? source.deadline - now
                                                         : FrameLoop::Clock::duration::zero());
        if (ppoll(fds.data(), fds.size(), &wait, nullptr) < 0 && errno != EINTR) {
            return false;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            return false;
        }
        if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0 &&
            !input.ReadAvailable()) {
            if (ui == nullptr) {
                return false;
            }
            inputOpen = false;
        }
        if (commands.quitRequested() || (ui != nullptr && ui->QuitRequested())) {
            return false;
        }
        server.HandlePollFds(std::span(fds).subspan(3));
        frames.RunReadyFrames(FrameLoop::Clock::now());
        return true;
    }
};

// Serves the clients from `source` until a quit.
void Serve(server::SimServer& server, server::SimWorld& world, EventLog& log,
           AircraftSource& source, int signalFd, UiBridge* ui) {
    FrameLoop frames(server, world, source, log, ui);
    CommandHandler commands(world, server, log);
    commands.SetSource(&source, &frames.State());
    CommandInput input(STDIN_FILENO, commands);
    AskForPromptWakeUps();
    if (ui != nullptr) {
        ui->SetState(&frames.State());
    }
    Loop loop{server, frames, input, commands, signalFd, ui};
    while (loop.Turn()) {
    }
    if (ui != nullptr) {
        ui->SetState(nullptr);
    }
}

// The aircraft of a running fgfs; false when the stream's port cannot be bound.
bool ServeFlightGear(const Options& options, server::SimServer& server, server::SimWorld& world,
                     EventLog& log, int signalFd, UiBridge* ui) {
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
    flightgear::FlightGearSource source(log, setup);
    if (!source.Start(error)) {
        std::fprintf(stderr, "vrek-sim: cannot bind the stream's port 127.0.0.1:%u: %s\n",
                     static_cast<unsigned>(setup.streamPort), error.c_str());
        return false;
    }
    log.Write(Json{{"event", "listening"}, {"port", server.port()}});
    Serve(server, world, log, source, signalFd, ui);
    return true;
}

// The aircraft of a running X-Plane; false when the socket cannot be had.
bool ServeXPlane(const Options& options, server::SimServer& server, server::SimWorld& world,
                 EventLog& log, int signalFd, UiBridge* ui) {
    std::string error;
    xplane::XPlaneSetup setup;
    setup.address =
        *xplane::ParseXPlaneAddress(options.xplane.address, options.xplane.remote, error);
    setup.runwaysPath = options.runwaysPath;
    xplane::XPlaneSource source(log, setup);
    if (!source.Start(error)) {
        std::fprintf(stderr, "vrek-sim: cannot open a UDP socket for X-Plane: %s\n", error.c_str());
        return false;
    }
    log.Write(Json{{"event", "listening"}, {"port", server.port()}});
    Serve(server, world, log, source, signalFd, ui);
    return true;
}

} // namespace

int RunSimulator(const Options& options, UiBridge* ui) {
    int signalFd = OpenSignalFd();
    EventLog log(stdout);
    server::SimWorld world;
    world.standIn = options.as;
    server::SimServer server(world, log);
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
        bool served = options.xplane.address.empty()
                          ? ServeFlightGear(options, server, world, log, signalFd, ui)
                          : ServeXPlane(options, server, world, log, signalFd, ui);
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
    Serve(server, world, log, driver, signalFd, ui);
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

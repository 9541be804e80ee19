// fake-xplane: the flying fake X-Plane as a program of its own, for the end-to-end landing.
// Prints {"event":"fake_xplane","port":N} once its data interface listens, then the flight
// model's events and one {"event":"alert"} per ALRT, one JSON object a line; ends on SIGTERM
// or when standard input closes. Usage: fake-xplane --runways FILE
#include "simulator/EventLog.h"
#include "simulator/flight/FlightDriver.h"
#include "tests/simulator/xplane/FlyingXPlane.h"

#include <cmath>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

using simulator::Json;

// PREL carries the speed through the air; the placement record wants the indicated one.
double IndicatedFromTrueKt(double trueKt, double altitudeFt) {
    double sigma = std::pow(std::max(1.0 - 6.8756e-6 * altitudeFt, 0.1), 4.2559);
    return trueKt * std::sqrt(sigma);
}

simulator::WrittenPlacement FromPrel(const xptest::FakePrel& p) {
    simulator::WrittenPlacement placement;
    placement.latitudeDeg = p.latitudeDeg;
    placement.longitudeDeg = p.longitudeDeg;
    placement.altitudeFt = p.elevationM / 0.3048;
    placement.headingDeg = p.headingTrueDeg;
    placement.airspeedKt = IndicatedFromTrueKt(p.speedMs * 3600.0 / 1852.0, placement.altitudeFt);
    return placement;
}

volatile std::sig_atomic_t stopping = 0;

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--runways") != 0) {
        std::fprintf(stderr, "usage: fake-xplane --runways FILE\n");
        return 2;
    }
    std::signal(SIGTERM, [](int) { stopping = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    simulator::EventLog log(stdout);
    simulator::flight::FlightSetup setup;
    setup.runwaysPath = argv[2];
    simulator::flight::FlightDriver driver(log, setup);
    xptest::FakeXPlane xp;
    log.Write(Json{{"event", "fake_xplane"}, {"port", xp.port()}});
    simulator::ServedAircraft served;
    std::size_t prels = 0;
    std::size_t alerts = 0;
    while (stopping == 0) {
        auto now = simulator::SourceClock::now();
        auto deadline = driver.Wait(now).deadline;
        int ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
        pollfd fds[2] = {{xp.fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(fds, 2, std::max(ms, 0)) > 0 && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            char byte = 0;
            if (read(STDIN_FILENO, &byte, 1) <= 0) {
                break;
            }
        }
        xp.Poll();
        for (; prels < xp.prels.size(); ++prels) {
            driver.Place(FromPrel(xp.prels[prels]));
        }
        for (; alerts < xp.alerts.size(); ++alerts) {
            const auto& lines = xp.alerts[alerts];
            log.Write(
                Json{{"event", "alert"}, {"lines", {lines[0], lines[1], lines[2], lines[3]}}});
        }
        while (driver.FrameReady(simulator::SourceClock::now())) {
            driver.Advance(served, false);
            xptest::PublishAircraft(xp, served);
            xp.SendFrame();
        }
    }
    return 0;
}

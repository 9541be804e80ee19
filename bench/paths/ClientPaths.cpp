// vrek-sim serving 1, 10 and 64 clients at 60 Hz, beside a bare 60 Hz timer in the same run:
// the frame jitter of the simulator's sends (timed by the kernel's receive stamps), the same as
// one process polling every client sees it, what the sends' jitter is made of, and the
// simulator's CPU time per client.
#include "bench/paths/Measures.h"
#include "bench/paths/ProcessPaths.h"
#include "bench/paths/RawClient.h"
#include "bench/paths/Rig.h"
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <optional>
#include <poll.h>
#include <thread>

namespace vrekbench {

namespace {

using namespace std::chrono_literals;
using Samples = std::vector<std::vector<ArrivedSample>>; // by client
constexpr double kFrameMs = 1000.0 / 60.0;

// Every sample each client received over `seconds`. What queued before the measure began (the
// samples of the settling pause) is read away first: taken in one read, those would all share
// one arrival time and pass for frames sent together.
Samples Receive(std::vector<std::unique_ptr<RawClient>>& clients, double seconds) {
    Samples arrived(clients.size());
    for (std::size_t i = 0; i < clients.size(); ++i) {
        pollfd queued{clients[i]->fd(), POLLIN, 0};
        while (::poll(&queued, 1, 0) == 1 && clients[i]->ReadSamples(Clock::now(), arrived[i])) {
        }
        arrived[i].clear();
    }
    std::vector<pollfd> fds;
    for (const auto& c : clients) {
        fds.push_back(pollfd{c->fd(), POLLIN, 0});
    }
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (::poll(fds.data(), fds.size(), 100) <= 0) {
            continue;
        }
        const auto now = Clock::now();
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if ((fds[i].revents & POLLIN) != 0) {
                clients[i]->ReadSamples(now, arrived[i]);
            }
        }
    }
    return arrived;
}

template <typename Duration> double Ms(Duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Deviations from the frame period, in ms, between each client's consecutive samples, as timed
// by `timeOf` (ms, or none where a sample has no such time).
template <typename TimeOf> std::vector<double> Jitter(const Samples& arrived, TimeOf timeOf) {
    std::vector<double> jitter;
    for (const auto& samples : arrived) {
        for (std::size_t i = 2; i < samples.size(); ++i) { // the first frames settle the link
            const std::optional<double> from = timeOf(samples[i - 1]);
            const std::optional<double> to = timeOf(samples[i]);
            if (from && to) {
                jitter.push_back(std::abs(*to - *from - kFrameMs));
            }
        }
    }
    return jitter;
}

// What the jitter of the sends is made of: how late each frame's first send comes against the
// one before (the loop's wake-up), and how long a frame takes from its first send to its last.
// A frame's sends are those less than half a period apart.
struct FrameMakeup {
    std::vector<double> firstSends; // deviations from the period, ms
    std::vector<double> spreads;    // ms, of frames whose every client's send is known
};

FrameMakeup MakeupOf(const Samples& arrived) {
    std::vector<double> sends;
    for (const auto& samples : arrived) {
        for (const ArrivedSample& s : samples) {
            if (s.sent) {
                sends.push_back(Ms(s.sent->time_since_epoch()));
            }
        }
    }
    std::sort(sends.begin(), sends.end());
    struct Frame {
        double first;
        double last;
        std::size_t sends;
    };
    std::vector<Frame> frames;
    for (double t : sends) {
        if (frames.empty() || t - frames.back().last > kFrameMs / 2) {
            frames.push_back({t, t, 0});
        }
        frames.back().last = t;
        ++frames.back().sends;
    }
    FrameMakeup makeup;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].sends == arrived.size()) {
            makeup.spreads.push_back(frames[i].last - frames[i].first);
        }
        if (i > 0) {
            makeup.firstSends.push_back(std::abs(frames[i].first - frames[i - 1].first - kFrameMs));
        }
    }
    return makeup;
}

// The jitter rows of one count of clients, each beside the bare timer's jitter.
void PrintClientRows(const Samples& arrived, Clock::time_point started, double timerJitter) {
    const std::vector<double> sent = Jitter(arrived, [](const ArrivedSample& s) {
        return s.sent ? std::optional(Ms(s.sent->time_since_epoch())) : std::nullopt;
    });
    const std::vector<double> polled =
        Jitter(arrived, [&](const ArrivedSample& s) { return std::optional(Ms(s.at - started)); });
    const std::string n = "vrek-sim, " + std::to_string(arrived.size()) + " clients at 60 Hz: ";
    PrintRow(n + "frame jitter p99 of its sends (beside a 60 Hz timer)", Percentile(sent, 99),
             timerJitter, "ms");
    PrintRow(n + "the same as one process polling all clients sees it", Percentile(polled, 99),
             timerJitter, "ms");
    if (arrived.size() > 1) {
        const FrameMakeup makeup = MakeupOf(arrived);
        PrintRow(n + "the frame's first send, its jitter p99", Percentile(makeup.firstSends, 99),
                 timerJitter, "ms");
        PrintRow(n + "the frame's first to last send, p99 (beside its median)",
                 Percentile(makeup.spreads, 99), Percentile(makeup.spreads, 50), "ms");
    }
}

} // namespace

int MeasureSimClients(const Programs& programs, double seconds) {
    Rig rig(programs.sim);
    if (!rig.ready()) {
        return 1;
    }
    for (int count : {1, 10, 64}) {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(
                std::make_unique<RawClient>(rig.sim().port(), RawClient::Asks::FlightSample, true));
        }
        vrektest::ChildProcess timer({programs.anchor, "timer60"});
        std::this_thread::sleep_for(500ms);
        const double simBefore = CpuSeconds(rig.sim().pid());
        const double timerBefore = CpuSeconds(timer.pid());
        const auto started = Clock::now();
        const Samples arrived = Receive(clients, seconds);
        const double elapsed = Ms(Clock::now() - started) / 1000.0;
        const double simCpu = 100.0 * (CpuSeconds(rig.sim().pid()) - simBefore) / elapsed;
        const double timerCpu = 100.0 * (CpuSeconds(timer.pid()) - timerBefore) / elapsed;
        timer.Signal(SIGTERM); // the timer prints its own jitter as it ends
        const auto timerLine = timer.WaitForLine([](const std::string&) { return true; }, 5s);
        const double timerJitter = timerLine ? std::stod(*timerLine) : 0.0;
        PrintClientRows(arrived, started, timerJitter);
        PrintRow("vrek-sim, " + std::to_string(count) +
                     " clients at 60 Hz: CPU per client (beside a 60 Hz timer)",
                 simCpu / count, timerCpu, "%");
    }
    return 0;
}

} // namespace vrekbench

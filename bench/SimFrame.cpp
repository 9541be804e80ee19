// One frame of vrek-sim: the flight model stepped and the FlightSample served to every
// connected client over loopback, with 1 and with 10 clients side by side. The budget is 3 % of
// a core per client at 60 frames a second, 500 us of frame time per client.
#include "simulator/SourceFrame.h"
#include "simulator/flight/FlightDriver.h"
#include "simulator/server/SimServer.h"
#include "tests/support/ClientFolder.h"
#include "tests/support/SimClient.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace {

using namespace simulator;
using namespace simulator::server;

constexpr const char* kRunways = "TEST,0360,37.000000,127.000000,20,8.0,0,110.30,0,-8.0\n"
                                 "TEST,0180,37.026998,127.000000,20,188.0,0,0,0,-8.0\n";

void Ignore(SIMCONNECT_RECV*, DWORD, void*) {}

// A simulator in this process and `clients` connections to it, each asking for the
// FlightSample on every visual frame, with the aircraft on a 4 NM final.
class Rig {
public:
    explicit Rig(int clients) : log_(std::fopen("/dev/null", "w")), server_(world_, log_) {
        std::string error;
        if (!server_.Listen(0, error) || !ready_.ok()) {
            std::abort();
        }
        server_.WatchIn(ready_);
        folder_.PointAt(server_.port());
        flight::FlightSetup setup;
        setup.runwaysPath = folder_.Write("r4.csv", kRunways);
        driver_ = std::make_unique<flight::FlightDriver>(log_, setup);
        step_ = std::make_unique<SourceFrame>(world_, *driver_, log_);
        world_.placement = {36.933, 127.0, 1290.0, 2.0, 0.0, 360.0, 0, 150};
        ++world_.placements;
        Connect(clients);
    }
    ~Rig() {
        clients_.clear();
        Pump();
    }

    void Frame() {
        step_->Advance();
        server_.ServeFrame();
    }
    // The clients read what they were sent; the server takes what they sent.
    void Drain() {
        for (const auto& client : clients_) {
            client->DispatchTo(&Ignore, nullptr);
        }
        Pump();
    }

private:
    void Pump() {
        std::span<const epoll_event> ready;
        ready_.Wait(std::chrono::nanoseconds(0), ready);
        server_.HandleReady(ready);
    }

    // Each open waits for the server's answer, so they run on threads while this one serves.
    void Connect(int clients) {
        clients_.resize(clients);
        std::atomic<int> done{0};
        std::vector<std::thread> openers;
        for (int i = 0; i < clients; ++i) {
            openers.emplace_back([this, i, &done] {
                clients_[i] = vrektest::OpenFlightClient();
                ++done;
            });
        }
        while (done < clients) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (std::thread& t : openers) {
            t.join();
        }
        for (const auto& client : clients_) {
            if (!client) {
                std::abort(); // a client short, the figure would be another's
            }
        }
        for (int i = 0; i < 50; ++i) { // the definitions and requests arrive
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    vrektest::ClientFolder folder_;
    SimWorld world_;
    EventLog log_;
    ReadySet ready_;
    SimServer server_;
    std::unique_ptr<flight::FlightDriver> driver_;
    std::unique_ptr<SourceFrame> step_;
    std::vector<std::unique_ptr<vrektest::SimClient>> clients_;
};

void BM_SimFrame(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    Rig rig(clients);
    for (auto _ : state) {
        rig.Frame();
        state.PauseTiming();
        rig.Drain();
        state.ResumeTiming();
    }
    state.counters["clients"] = clients;
    // Share of one core per client at 60 frames a second, in percent.
    // (frame time / clients) x 60 frames / 1 s x 100 %, from the time the counter is divided by.
    state.counters["core_pct_per_client"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * clients / 6000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

// The cost of one flight sample on the link thread: decode and one step of the landing
// monitor, over whole approaches flown at 60 samples a second.
#include "landing/Landing.h"
#include "platform/simport/SimPort.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr double kSamplesPerSecond = 60.0;

FlightSample At(double height, double speed, double verticalSpeed, bool onGround) {
    return {speed - 2.0,          height, -3.0 + height / 1000.0, 0.4,  271.4,
            onGround ? 1.0 : 0.0, speed,  verticalSpeed,          270.1};
}

// One landing: 1,500 ft down at 700 ft/min, a flare from 50 ft, touchdown and a roll that
// slows below half the touchdown airspeed; then a climb back above the gate for the next one.
std::vector<FlightSample> OneApproach() {
    std::vector<FlightSample> samples;
    const double dt = 1.0 / kSamplesPerSecond;
    double height = 1500.0;
    double speed = 130.0;
    while (height > 0.0) {
        const double verticalSpeed = height > 50.0 ? -700.0 : -150.0 - height * 10.0;
        samples.push_back(At(height, speed, verticalSpeed, false));
        height += verticalSpeed / 60.0 * dt;
        speed -= height > 50.0 ? 0.0 : 1.0 * dt;
    }
    while (speed > 40.0) {
        samples.push_back(At(0.0, speed, 0.0, true));
        speed -= 4.0 * dt;
    }
    samples.push_back(At(1500.0, 130.0, 1000.0, false));
    return samples;
}

// Counts the reports, as the window would receive them.
class ReportCounter : public landing::ReportNotifier {
public:
    void PostReportNotice(const LandingResult&) override { ++reports; }
    long reports = 0;
};

void BM_FlightSample(benchmark::State& state) {
    const std::vector<FlightSample> approach = OneApproach();
    ResetLandingMonitorForTest();
    platform::simport::InstallSimPort(nullptr); // no simulator: the requests go nowhere
    ReportCounter counter;
    landing::SetReportNotifier(&counter);
    std::size_t next = 0;
    for (auto _ : state) {
        OnFlightSample(approach[next]);
        next = next + 1 == approach.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(g_landingMonitor);
    state.counters["samples_per_landing"] = static_cast<double>(approach.size());
    state.counters["landings"] = static_cast<double>(counter.reports);
    landing::SetReportNotifier(nullptr);
}
BENCHMARK(BM_FlightSample);

// The dearest sample of a landing: the one that ends the roll and grades it.
void BM_GradingSample(benchmark::State& state) {
    const std::vector<FlightSample> approach = OneApproach();
    ResetLandingMonitorForTest();
    platform::simport::InstallSimPort(nullptr);
    for (const FlightSample& s : approach) {
        OnFlightSample(s);
        if (g_landingMonitor.monitorState == MonitorState::Rollout &&
            g_landingMonitor.touchdownMark.timeMs >= 0) {
            break;
        }
    }
    const LandingMonitor rolling = g_landingMonitor;
    const FlightSample slow = At(0.0, 40.0, 0.0, true);
    for (auto _ : state) {
        g_landingMonitor = rolling;
        OnFlightSample(slow);
    }
    benchmark::DoNotOptimize(g_landingResult);
}
BENCHMARK(BM_GradingSample);

} // namespace

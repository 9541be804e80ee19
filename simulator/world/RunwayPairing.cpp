#include "simulator/world/RunwayPairing.h"

#include "simulator/UnitFactors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

namespace simulator::world {

namespace {

constexpr double kTypicalLengthM = 3000.0;
constexpr double kMinLengthM = 300.0;
constexpr double kMaxCrossM = 150.0;
constexpr double kFacingDeg = 20.0;
constexpr int kBinDeg = 10;
constexpr int kBins = 360 / kBinDeg;
constexpr std::size_t kEndsBetweenStopChecks = 256;
constexpr double kMetresPerDegree = 60.0 * kMetresPerNm;

int BinOf(double degrees) {
    return std::clamp(static_cast<int>(std::floor(Wrap360(degrees) / kBinDeg)), 0, kBins - 1);
}

// One airport's ends sorted by heading in bins of ten degrees, each bin in file order, so an
// end's opposite is looked for only among the few that could face it.
struct Bins {
    std::vector<std::uint32_t> ends;             // indices into all the ends
    std::array<std::size_t, kBins + 1> starts{}; // where each bin begins in `ends`, then the end

    // Sorts the ends of `runs` by counting, which keeps their order within a bin.
    void Fill(const std::vector<Threshold>& all, const EndRun* runs, const EndRun* runsEnd) {
        std::array<std::size_t, kBins + 1> counts{};
        ForEachEnd(all, runs, runsEnd, [&](std::uint32_t, int bin) { ++counts[bin + 1]; });
        for (int bin = 0; bin < kBins; ++bin) {
            counts[bin + 1] += counts[bin];
        }
        starts = counts;
        ends.resize(counts[kBins]);
        ForEachEnd(all, runs, runsEnd, [&](std::uint32_t i, int bin) { ends[counts[bin]++] = i; });
    }

private:
    // Every end of the runs that has a heading (one that is no number faces none), with its bin.
    template <class Visit>
    static void ForEachEnd(const std::vector<Threshold>& all, const EndRun* runs,
                           const EndRun* runsEnd, Visit visit) {
        for (const EndRun* run = runs; run != runsEnd; ++run) {
            for (std::uint32_t i = run->first; i < run->first + run->count; ++i) {
                if (std::isfinite(all[i].trueHeadingDeg)) {
                    visit(i, BinOf(all[i].trueHeadingDeg));
                }
            }
        }
    }
};

// An end's centre line, with the sines and cosines the measure of every candidate takes worked
// out once: the same arithmetic as OffsetAlong.
struct CentreLine {
    explicit CentreLine(const Threshold& t)
        : end(t), eastScale(kMetresPerDegree * std::cos(Radians(t.position.latitudeDeg))),
          sinH(std::sin(Radians(t.trueHeadingDeg))), cosH(std::cos(Radians(t.trueHeadingDeg))) {}

    // The opposite end of the same runway: ahead along the centre line, facing the other way.
    bool IsOpposite(const Threshold& u, double& alongM) const {
        double north = (u.position.latitudeDeg - end.position.latitudeDeg) * kMetresPerDegree;
        double east = (u.position.longitudeDeg - end.position.longitudeDeg) * eastScale;
        alongM = east * sinH + north * cosH;
        return alongM > kMinLengthM && std::fabs(east * cosH - north * sinH) < kMaxCrossM &&
               std::fabs(Wrap180(u.trueHeadingDeg - end.trueHeadingDeg - 180.0)) < kFacingDeg;
    }

    const Threshold& end;
    double eastScale;
    double sinH;
    double cosH;
};

double LengthOf(const Threshold& t, const std::vector<Threshold>& all, const Bins& bins) {
    const CentreLine line(t);
    double best = 0.0;
    const double reciprocal = t.trueHeadingDeg + 180.0;
    const int first = BinOf(reciprocal - kFacingDeg);
    const int count = (BinOf(reciprocal + kFacingDeg) - first + kBins) % kBins + 1;
    for (int k = 0; k < count; ++k) {
        const auto bin = static_cast<std::size_t>((first + k) % kBins);
        for (std::size_t i = bins.starts[bin]; i < bins.starts[bin + 1]; ++i) {
            const Threshold& u = all[bins.ends[i]];
            double along = 0.0;
            if (&u != &t && line.IsOpposite(u, along) && (best == 0.0 || along < best)) {
                best = along;
            }
        }
    }
    return best > 0.0 ? best : kTypicalLengthM;
}

// The first run at or after `at` that begins an airport (`last` when none does).
const EndRun* AirportStartFrom(const std::vector<Threshold>& ends, const EndRun* at,
                               const EndRun* first, const EndRun* last) {
    while (at != first && at != last && ends[at->first].airport == ends[(at - 1)->first].airport) {
        ++at;
    }
    return at;
}

// Pairs the ends of the airports whose runs are [from, to); false, part done, once `stopped`
// says so.
template <class Stopped>
bool PairAirports(std::vector<Threshold>& ends, const EndRun* from, const EndRun* to,
                  const Stopped& stopped) {
    for (const EndRun* run = from; run != to; ++run) {
        for (std::uint32_t i = run->first; i < run->first + run->count; ++i) {
            ends[i].lengthM = kTypicalLengthM; // what an end without a heading keeps
        }
    }
    Bins bins;
    std::size_t done = 0;
    while (from != to) {
        const EndRun* const airportEnd = EndOfAirport(ends, from, to);
        bins.Fill(ends, from, airportEnd);
        for (const std::uint32_t i : bins.ends) {
            if (done++ % kEndsBetweenStopChecks == 0 && stopped()) {
                return false;
            }
            ends[i].lengthM = LengthOf(ends[i], ends, bins);
        }
        from = airportEnd;
    }
    return true;
}

} // namespace

std::vector<EndRun> RunsByAirport(const std::vector<Threshold>& ends) {
    std::vector<EndRun> runs;
    for (std::uint32_t i = 0; i < ends.size(); ++i) {
        if (runs.empty() || !(ends[runs.back().first].airport == ends[i].airport)) {
            runs.push_back({i, 0});
        }
        ++runs.back().count;
    }
    const auto byCode = [&ends](const EndRun& a, const EndRun& b) {
        return ends[a.first].airport.Order() < ends[b.first].airport.Order();
    };
    // A file sorted by code, as most are, needs no sort.
    if (!std::is_sorted(runs.begin(), runs.end(), byCode)) {
        std::stable_sort(runs.begin(), runs.end(), byCode);
    }
    return runs;
}

const EndRun* EndOfAirport(const std::vector<Threshold>& ends, const EndRun* from,
                           const EndRun* end) {
    const AirportCode code = ends[from->first].airport;
    return std::find_if(from, end,
                        [&](const EndRun& r) { return !(ends[r.first].airport == code); });
}

bool PairRunwayEnds(std::vector<Threshold>& ends, const std::vector<EndRun>& runs,
                    const StopCheck& stop, std::size_t threads) {
    // At least one airport for each, so that this thread, which alone asks `stop`, has some.
    threads = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(runs.size(), 1));
    const EndRun* const first = runs.data();
    const EndRun* const last = first + runs.size();
    std::vector<const EndRun*> bounds{first};
    for (std::size_t k = 1; k < threads; ++k) {
        const std::size_t share = runs.size() * k / threads;
        bounds.push_back(
            AirportStartFrom(ends, std::max(bounds.back(), first + share), first, last));
    }
    bounds.push_back(last);
    std::atomic<bool> stopped{false};
    // Only this thread asks `stop`; the others look at what it found.
    const auto pair = [&](std::size_t k) {
        const auto stopNow = [&] {
            if (k == 0 && !stopped && stop && stop()) {
                stopped = true;
            }
            return stopped.load();
        };
        if (!PairAirports(ends, bounds[k], bounds[k + 1], stopNow)) {
            stopped = true;
        }
    };
    std::vector<std::jthread> others;
    for (std::size_t k = 1; k + 1 < bounds.size(); ++k) {
        others.emplace_back(pair, k);
    }
    pair(0);
    others.clear();
    return !stopped;
}

} // namespace simulator::world

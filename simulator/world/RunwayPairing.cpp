#include "simulator/world/RunwayPairing.h"

#include "simulator/UnitFactors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <unordered_map>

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

// The ends sorted by airport and by heading in bins of ten degrees, so an end's opposite is
// looked for only among the few of its airport that could face it.
struct Key {
    std::size_t airport; // the number of its code
    int bin;
    std::size_t index;
    bool operator<(const Key& o) const {
        return std::tie(airport, bin, index) < std::tie(o.airport, o.bin, o.index);
    }
};

// Each end's airport as a number, equal for equal codes.
std::vector<std::size_t> AirportNumbers(const std::vector<Threshold>& ends) {
    std::unordered_map<std::string, std::size_t> numbers;
    std::vector<std::size_t> of;
    of.reserve(ends.size());
    for (const Threshold& t : ends) {
        of.push_back(numbers.emplace(t.airport, numbers.size()).first->second);
    }
    return of;
}

std::vector<Key> SortedKeys(const std::vector<Threshold>& ends,
                            const std::vector<std::size_t>& airports) {
    std::vector<Key> keys;
    keys.reserve(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (std::isfinite(ends[i].trueHeadingDeg)) { // a heading that is no number faces none
            keys.push_back({airports[i], BinOf(ends[i].trueHeadingDeg), i});
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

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

double LengthOf(const Threshold& t, std::size_t airport, const std::vector<Threshold>& ends,
                const std::vector<Key>& keys) {
    if (!std::isfinite(t.trueHeadingDeg)) {
        return kTypicalLengthM;
    }
    const CentreLine line(t);
    double best = 0.0;
    const double reciprocal = t.trueHeadingDeg + 180.0;
    const int first = BinOf(reciprocal - kFacingDeg);
    const int count = (BinOf(reciprocal + kFacingDeg) - first + kBins) % kBins + 1;
    for (int k = 0; k < count; ++k) {
        const int bin = (first + k) % kBins;
        auto lo = std::lower_bound(keys.begin(), keys.end(), Key{airport, bin, 0});
        for (auto it = lo; it != keys.end() && it->airport == airport && it->bin == bin; ++it) {
            const Threshold& u = ends[it->index];
            double along = 0.0;
            if (&u != &t && line.IsOpposite(u, along) && (best == 0.0 || along < best)) {
                best = along;
            }
        }
    }
    return best > 0.0 ? best : kTypicalLengthM;
}

} // namespace

bool PairRunwayEnds(std::vector<Threshold>& ends, const StopCheck& stop) {
    const std::vector<std::size_t> airports = AirportNumbers(ends);
    const std::vector<Key> keys = SortedKeys(ends, airports);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (stop && i % kEndsBetweenStopChecks == 0 && stop()) {
            return false;
        }
        ends[i].lengthM = LengthOf(ends[i], airports[i], ends, keys);
    }
    return true;
}

} // namespace simulator::world

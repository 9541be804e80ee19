#include "simulator/world/Scenery.h"

#include "platform/files/RegularFile.h"
#include "simulator/UnitFactors.h"
#include "simulator/world/RunwayPairing.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace simulator::world {

namespace {

constexpr size_t kMaxLine = 1023;
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kReadChunk = 64u << 10;
constexpr std::size_t kLinesBetweenStopChecks = 4096;
constexpr double kAntennaBeyondEndM = 300.0;
constexpr double kReachM = 40.0 * kMetresPerNm;
constexpr double kRefreshM = 1000.0;
constexpr double kCoverageDeg = 35.0;
constexpr double kCoverageM = 18.0 * kMetresPerNm;
constexpr double kStartMatchM = 5.0;
constexpr double kStartMatchDeg = 1.0;
// The runway file gives no widths: a touchdown within half of the widest in common use counts as
// on the runway.
constexpr double kWidestRunwayM = 60.0;
constexpr ApproachPattern kPatterns[] = {Pattern4NM, Pattern8NM, Pattern12NM, Pattern12NMLeft,
                                         Pattern12NMRight};

// A line whose numbers put no runway end on the earth ("nan", "inf", a latitude of 1e308) is no
// scenery: flying towards it would serve values that are not numbers.
bool OnTheEarth(const Threshold& t) {
    return std::isfinite(t.trueHeadingDeg) && std::abs(t.position.latitudeDeg) <= 90.0 &&
           std::abs(t.position.longitudeDeg) <= 180.0;
}

Threshold ThresholdFromLine(std::string line) {
    if (line.size() > kMaxLine) {
        line.resize(kMaxLine);
    }
    Threshold t;
    t.airport = line.substr(0, 4);
    t.record = ParseRunwayLine(line.data());
    t.position = {t.record.latitude, t.record.longitude};
    t.trueHeadingDeg = Wrap360(t.record.heading + t.record.headingOffset);
    t.hasIls = !t.record.ilsFrequency.empty() && t.record.ilsFrequency != "0";
    return t;
}

// The whole file, up to the bound: a regular file only, so a FIFO cannot hold the start and a
// device cannot feed it for ever.
bool ReadBounded(const std::string& path, std::string& text, std::string& error,
                 const StopCheck& stop) {
    const int fd = platform::files::OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        error = platform::files::OpenFailureText(errno);
        return false;
    }
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
        } else if (text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            error = "larger than 64 MiB";
        } else if (n > 0 && !(stop && stop())) {
            text.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        close(fd);
        return n == 0 && error.empty();
    }
}

} // namespace

LoadResult Scenery::LoadFile(const std::string& path, std::string& error, const StopCheck& stop) {
    Clear();
    std::string text;
    if (!ReadBounded(path, text, error, stop)) {
        return error.empty() ? LoadResult::Stopped : LoadResult::Failed;
    }
    return LoadText(text, stop) ? LoadResult::Loaded : LoadResult::Stopped;
}

bool Scenery::LoadText(const std::string& text, const StopCheck& stop) {
    Clear();
    std::istringstream in(text);
    std::string line;
    for (std::size_t lines = 0; std::getline(in, line); ++lines) {
        if (stop && lines % kLinesBetweenStopChecks == 0 && stop()) {
            Clear();
            return false;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() >= 4) {
            Threshold end = ThresholdFromLine(line);
            if (OnTheEarth(end)) {
                thresholds_.push_back(std::move(end));
            }
        }
    }
    if (!PairRunwayEnds(thresholds_, stop)) {
        Clear();
        return false;
    }
    Finish();
    return true;
}

void Scenery::Clear() {
    thresholds_.clear();
    airports_.clear();
}

void Scenery::Finish() {
    std::map<std::string, std::vector<const Threshold*>> byCode;
    for (const Threshold& t : thresholds_) {
        byCode[t.airport].push_back(&t);
    }
    airports_.clear();
    for (const auto& [code, ends] : byCode) {
        Airport a;
        a.code = code;
        const auto count = static_cast<double>(ends.size());
        for (const Threshold* t : ends) {
            a.centre.latitudeDeg += t->position.latitudeDeg / count;
            a.centre.longitudeDeg += t->position.longitudeDeg / count;
            a.elevationFt += static_cast<double>(t->record.elevation) / count;
            a.variationDeg += t->record.headingOffset / count;
        }
        airports_.push_back(a);
    }
}

LocalScenery Scenery::Around(const GeoPosition& p) const {
    LocalScenery local;
    local.centre = p;
    double nearest = 0.0;
    for (const Airport& a : airports_) {
        double d = DistanceM(p, a.centre);
        if (local.airport == nullptr || d < nearest) {
            local.airport = &a;
            nearest = d;
        }
    }
    for (const Threshold& t : thresholds_) {
        if (DistanceM(p, t.position) < kReachM + kRefreshM) {
            local.thresholds.push_back(&t);
        }
    }
    return local;
}

bool NeedsRefresh(const LocalScenery& local, const GeoPosition& p) {
    return DistanceM(local.centre, p) > kRefreshM;
}

double GroundElevationFt(const LocalScenery& local) {
    return local.airport != nullptr ? local.airport->elevationFt : 0.0;
}

double VariationDeg(const LocalScenery& local) {
    return local.airport != nullptr ? local.airport->variationDeg : 0.0;
}

RunwayOffset OffsetOf(const Threshold& t, const GeoPosition& p) {
    LineOffset o = OffsetAlong(t.position, t.trueHeadingDeg, p);
    RunwayOffset v;
    v.alongM = o.alongM;
    v.crossM = o.crossM;
    v.antennaDistanceM = t.lengthM + kAntennaBeyondEndM - o.alongM;
    v.deviationDeg = Degrees(std::atan2(o.crossM, v.antennaDistanceM));
    return v;
}

const Threshold* RunwayAhead(const LocalScenery& local, const GeoPosition& p,
                             double trueHeadingDeg) {
    const Threshold* best = nullptr;
    double bestDeviation = 0.0;
    for (const Threshold* t : local.thresholds) {
        if (std::fabs(Wrap180(trueHeadingDeg - t->trueHeadingDeg)) >= 90.0) {
            continue;
        }
        RunwayOffset v = OffsetOf(*t, p);
        double range = std::hypot(v.antennaDistanceM, v.crossM);
        double deviation = std::fabs(v.deviationDeg);
        if (v.antennaDistanceM <= 0.0 || deviation > kCoverageDeg || range > kCoverageM) {
            continue;
        }
        if (best == nullptr || deviation < bestDeviation) {
            best = t;
            bestDeviation = deviation;
        }
    }
    return best;
}

const Threshold* RunwayUnder(const LocalScenery& local, const GeoPosition& p,
                             double trueHeadingDeg) {
    const Threshold* best = nullptr;
    double bestOff = 90.0;
    for (const Threshold* t : local.thresholds) {
        double off = std::fabs(Wrap180(trueHeadingDeg - t->trueHeadingDeg));
        RunwayOffset v = OffsetOf(*t, p);
        if (off < bestOff && v.alongM >= 0.0 && v.alongM <= t->lengthM &&
            std::fabs(v.crossM) <= kWidestRunwayM / 2) {
            best = t;
            bestOff = off;
        }
    }
    return best;
}

const Threshold* RunwayOfStart(const LocalScenery& local, const GeoPosition& p,
                               double trueHeadingDeg) {
    const Threshold* best = nullptr;
    double bestM = kStartMatchM;
    for (const Threshold* t : local.thresholds) {
        for (ApproachPattern pattern : kPatterns) {
            std::optional<StartPosition> start = StartPositionFor(t->record, pattern);
            if (!start || std::fabs(Wrap180(start->Heading - trueHeadingDeg)) > kStartMatchDeg) {
                continue;
            }
            double d = DistanceM(p, {start->Latitude, start->Longitude});
            if (d <= bestM) {
                best = t;
                bestM = d;
            }
        }
    }
    return best;
}

double CdiFromDeviation(double deviationDeg) {
    return Clamp(-deviationDeg / 2.5 * 127.0, -127.0, 127.0);
}

} // namespace simulator::world

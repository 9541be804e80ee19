#include "simulator/flight/Scenery.h"

#include "platform/files/RegularFile.h"
#include "simulator/flight/RunwayPairing.h"
#include "simulator/flight/SceneryTexts.h"
#include "simulator/flight/Units.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace simulator::flight {

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kLinesBetweenStopChecks = 4096;
constexpr double kAntennaBeyondEndM = 300.0;
constexpr double kReachM = 40.0 * kMetresPerNm;
constexpr double kRefreshM = 1000.0;
constexpr double kCoverageDeg = 35.0;
constexpr double kCoverageM = 18.0 * kMetresPerNm;
constexpr double kStartMatchM = 5.0;
constexpr double kStartMatchDeg = 1.0;
constexpr ApproachPattern kPatterns[] = {Pattern4NM, Pattern8NM, Pattern12NM, Pattern12NMLeft,
                                         Pattern12NMRight};

// A line whose numbers put no runway end on the earth ("nan", "inf", a latitude of 1e308) is no
// scenery: flying towards it would serve values that are not numbers.
bool OnTheEarth(const Threshold& t) {
    return std::isfinite(t.trueHeadingDeg) && std::abs(t.position.latitudeDeg) <= 90.0 &&
           std::abs(t.position.longitudeDeg) <= 180.0;
}

// How far apart two points are at the least: DistanceM is never below their north-south
// distance (taken a little short, so that rounding cannot make it the larger), so the points
// farther than a bound this way need no distance of their own; a million runway ends are looked
// at whenever the aircraft has moved a kilometre.
double NorthSouthM(const GeoPosition& from, const GeoPosition& to) {
    constexpr double kMetresPerDegree = 60.0 * kMetresPerNm;
    constexpr double kShort = 1.0 - 1e-9;
    return std::fabs((to.latitudeDeg - from.latitudeDeg) * kMetresPerDegree) * kShort;
}

// Owns the open runway file for one load.
class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        : fd_(platform::files::OpenRegularFile(path, O_RDONLY)) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Descriptor() const { return fd_; }

private:
    int fd_;
};

// The most lines the file can give (its line feeds and one more), so that the runway ends are
// stored in one allocation of the right size: a growing table would hold its old and new
// copies at once. Only a regular file is read, so a FIFO cannot hold the start and a device
// cannot feed it for ever; false, with `error` set unless stopped, when it cannot be read or
// is larger than the bound.
bool CountLines(int fd, std::size_t& lines, std::string& error, const StopCheck& stop) {
    auto block = std::make_unique_for_overwrite<char[]>(kRunwayReadBlock);
    std::size_t total = 0;
    lines = 1;
    for (;;) {
        const ssize_t n = read(fd, block.get(), kRunwayReadBlock);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        total += static_cast<std::size_t>(n);
        if (total > kMaxFileBytes) {
            error = "larger than 64 MiB";
            return false;
        }
        if (n == 0) {
            if (lseek(fd, 0, SEEK_SET) != 0) {
                error = std::strerror(errno);
                return false;
            }
            return true;
        }
        if (stop && stop()) {
            return false;
        }
        lines += static_cast<std::size_t>(std::count(block.get(), block.get() + n, '\n'));
    }
}

} // namespace

RunwayRecord Threshold::Record() const {
    RunwayRecord r;
    r.label = Label();
    r.latitude = position.latitudeDeg;
    r.longitude = position.longitudeDeg;
    r.elevation = elevation;
    r.heading = heading;
    r.ilsFrequency = IlsFrequency();
    r.headingOffset = headingOffset;
    return r;
}

LoadResult Scenery::LoadFile(const std::string& path, std::string& error, const StopCheck& stop) {
    Clear();
    const OpenFile file(path);
    if (file.Descriptor() < 0) {
        error = platform::files::OpenFailureText(errno);
        return LoadResult::Failed;
    }
    std::size_t lines = 0;
    if (!CountLines(file.Descriptor(), lines, error, stop)) {
        return error.empty() ? LoadResult::Stopped : LoadResult::Failed;
    }
    thresholds_.reserve(lines);
    RunwayLineReader reader(file.Descriptor(), kRunwayReadBlock);
    if (!LoadLines(reader, stop)) {
        return LoadResult::Stopped;
    }
    if (reader.Failed()) {
        Clear();
        error = std::strerror(EIO);
        return LoadResult::Failed;
    }
    return LoadResult::Loaded;
}

bool Scenery::LoadText(const std::string& text, const StopCheck& stop) {
    Clear();
    RunwayLineReader reader(text);
    return LoadLines(reader, stop);
}

bool Scenery::LoadLines(RunwayLineReader& lines, const StopCheck& stop) {
    texts_ = std::make_shared<SceneryTexts>();
    std::string_view line;
    for (std::size_t count = 0; lines.Next(line); ++count) {
        if (stop && count % kLinesBetweenStopChecks == 0 && stop()) {
            Clear();
            return false;
        }
        AddLine(line);
    }
    const std::vector<EndRun> runs = RunsByAirport(thresholds_);
    if (!PairRunwayEnds(thresholds_, runs, stop)) {
        Clear();
        return false;
    }
    Finish(runs);
    return true;
}

// The line is copied into a line buffer of its own, as the trainer's lookup does, since the
// parse writes terminators into it; only the two texts are kept, in the shared store.
void Scenery::AddLine(std::string_view line) {
    if (line.size() < 4) {
        return;
    }
    char buffer[kRunwayLineSize];
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\0';
    const RunwayRecord record = ParseRunwayLine(buffer);
    Threshold t;
    std::memcpy(t.airport.chars.data(), line.data(), t.airport.chars.size());
    t.position = {record.latitude, record.longitude};
    t.heading = record.heading;
    t.headingOffset = record.headingOffset;
    t.trueHeadingDeg = Wrap360(record.heading + record.headingOffset);
    t.elevation = record.elevation;
    if (OnTheEarth(t)) {
        t.texts = texts_->Add(record.label, record.ilsFrequency);
        thresholds_.push_back(t);
    }
}

void Scenery::Clear() {
    thresholds_ = {};
    airports_ = {};
    texts_.reset();
}

// One airport for each code, in the order of the codes, each the mean of its ends taken in
// file order.
void Scenery::Finish(const std::vector<EndRun>& runs) {
    airports_.clear();
    const EndRun* const last = runs.data() + runs.size();
    for (const EndRun* from = runs.data(); from != last;) {
        const EndRun* const to = EndOfAirport(thresholds_, from, last);
        double count = 0.0;
        for (const EndRun* run = from; run != to; ++run) {
            count += run->count;
        }
        Airport a;
        a.code = thresholds_[from->first].airport;
        for (const EndRun* run = from; run != to; ++run) {
            for (std::uint32_t i = run->first; i < run->first + run->count; ++i) {
                const Threshold& t = thresholds_[i];
                a.centre.latitudeDeg += t.position.latitudeDeg / count;
                a.centre.longitudeDeg += t.position.longitudeDeg / count;
                a.elevationFt += static_cast<double>(t.elevation) / count;
                a.variationDeg += t.headingOffset / count;
            }
        }
        airports_.push_back(a);
        from = to;
    }
}

LocalScenery Scenery::Around(const GeoPosition& p) const {
    LocalScenery local;
    local.centre = p;
    double nearest = 0.0;
    for (const Airport& a : airports_) {
        if (local.airport != nullptr && NorthSouthM(p, a.centre) >= nearest) {
            continue;
        }
        double d = DistanceM(p, a.centre);
        if (local.airport == nullptr || d < nearest) {
            local.airport = &a;
            nearest = d;
        }
    }
    for (const Threshold& t : thresholds_) {
        if (NorthSouthM(p, t.position) < kReachM + kRefreshM &&
            DistanceM(p, t.position) < kReachM + kRefreshM) {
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

RunwayView ViewOf(const Threshold& t, const GeoPosition& p) {
    LineOffset o = OffsetAlong(t.position, t.trueHeadingDeg, p);
    RunwayView v;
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
        RunwayView v = ViewOf(*t, p);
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

const Threshold* RunwayOfStart(const LocalScenery& local, const GeoPosition& p,
                               double trueHeadingDeg) {
    const Threshold* best = nullptr;
    double bestM = kStartMatchM;
    for (const Threshold* t : local.thresholds) {
        const RunwayRecord record = t->Record();
        for (ApproachPattern pattern : kPatterns) {
            std::optional<StartPosition> start = StartPositionFor(record, pattern);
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

} // namespace simulator::flight

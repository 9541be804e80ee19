#include "simulator/world/Scenery.h"

#include "platform/files/RegularFile.h"
#include "simulator/UnitFactors.h"
#include "simulator/world/RunwayPairing.h"
#include "simulator/world/SceneryTexts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace simulator::world {

// A stretch of the file that begins and ends where lines do, the most lines it can give (its
// line feeds, and one more unless it ends with one), and what reading it found.
struct FilePart {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    std::size_t lines = 1;
    std::size_t kept = 0; // runway ends, stored from the part's first slot on
    bool failed = false;
    SceneryTexts texts;
};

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

// How far apart two points are at the least: DistanceM is never below their north-south
// distance (taken a little short, so that rounding cannot make it the larger), so the points
// farther than a bound this way need no distance of their own; a million runway ends are looked
// at whenever the aircraft has moved a kilometre.
double NorthSouthM(const GeoPosition& from, const GeoPosition& to) {
    constexpr double kMetresPerDegree = 60.0 * kMetresPerNm;
    constexpr double kShort = 1.0 - 1e-9;
    return std::fabs((to.latitudeDeg - from.latitudeDeg) * kMetresPerDegree) * kShort;
}

// The runway end of one line, true when it is one: the columns are read where the line stands,
// and only the two texts are kept, in `texts`.
bool ParseEnd(std::string_view line, SceneryTexts& texts, Threshold& t) {
    if (line.size() < 4) {
        return false;
    }
    const RunwayColumns columns = SplitRunwayColumns(line);
    t = Threshold{};
    std::memcpy(t.airport.chars.data(), line.data(), t.airport.chars.size());
    t.position = {ReadRunwayDecimal(columns[kLatitudeColumn]),
                  ReadRunwayDecimal(columns[kLongitudeColumn])};
    t.heading = ReadRunwayDecimal(columns[kHeadingColumn]);
    t.headingOffset = ReadRunwayDecimal(columns[kHeadingOffsetColumn]);
    t.trueHeadingDeg = Wrap360(t.heading + t.headingOffset);
    t.elevation = ReadRunwayInteger(columns[kElevationColumn]);
    if (!OnTheEarth(t)) {
        return false;
    }
    char label[kRunwayLineSize];
    const std::size_t labelSize = WriteRunwayLabel(columns[kLabelColumn], label);
    t.texts = texts.Add({label, labelSize}, columns[kIlsFrequencyColumn]);
    return true;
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

// The bytes of one part, read at its own offsets, so that the parts share the open file.
RunwayBytes PartBytes(int fd, const FilePart& part) {
    return [fd, at = part.from, to = part.to](char* into, std::size_t size) mutable {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, to - at));
        ssize_t n = 0;
        do {
            n = wanted == 0 ? 0 : pread(fd, into, wanted, static_cast<off_t>(at));
        } while (n < 0 && errno == EINTR);
        at += n > 0 ? static_cast<std::uint64_t>(n) : 0;
        return static_cast<std::ptrdiff_t>(n);
    };
}

// The parts a load reads side by side: one for each core this process may run on, at most four,
// each of at least 4 MiB; a world file is one part.
std::size_t PartsFor(std::uint64_t bytes) {
    constexpr std::uint64_t kMinPartBytes = std::uint64_t{4} << 20;
    constexpr std::size_t kMaxParts = 4;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const auto usable = sched_getaffinity(0, sizeof cores, &cores) == 0
                            ? static_cast<std::size_t>(CPU_COUNT(&cores))
                            : 1;
    return std::clamp<std::size_t>(std::min<std::uint64_t>(usable, bytes / kMinPartBytes), 1,
                                   kMaxParts);
}

// The first line start at or after `offset` (the file's size when none follows).
std::uint64_t LineStartFrom(int fd, std::uint64_t offset, std::uint64_t size) {
    char piece[4096];
    for (std::uint64_t at = offset - 1; at < size;) {
        const ssize_t n = pread(fd, piece, sizeof piece, static_cast<off_t>(at));
        if (n <= 0) {
            return size;
        }
        if (const void* feed = std::memchr(piece, '\n', static_cast<std::size_t>(n))) {
            return at + static_cast<std::uint64_t>(static_cast<const char*>(feed) - piece) + 1;
        }
        at += static_cast<std::uint64_t>(n);
    }
    return size;
}

// Splits a regular file of at most the bound into parts and counts each part's line feeds, so
// that the runway ends are stored in one allocation of the right size: a growing table would
// hold its old and new copies at once. Only a regular file is read, so a FIFO cannot hold the
// start and a device cannot feed it for ever; false, with `error` set unless stopped, when it
// cannot be read or is larger than the bound.
bool SplitIntoParts(int fd, std::vector<FilePart>& parts, std::string& error,
                    const StopCheck& stop) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
        error = info.st_size > 0 ? "larger than 64 MiB" : std::strerror(errno);
        return false;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::size_t count = PartsFor(size);
    parts = std::vector<FilePart>(count);
    for (std::size_t k = 1; k < count; ++k) {
        parts[k].from = LineStartFrom(fd, std::max(size * k / count, parts[k - 1].from + 1), size);
        parts[k - 1].to = parts[k].from;
    }
    parts.back().to = size;
    auto block = std::make_unique_for_overwrite<char[]>(kRunwayReadBlock);
    for (std::uint64_t base = 0;;) {
        const ssize_t n = pread(fd, block.get(), kRunwayReadBlock, static_cast<off_t>(base));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (n == 0 || base >= size) {
            return true;
        }
        if (stop && stop()) {
            return false;
        }
        const std::uint64_t end = std::min(base + static_cast<std::uint64_t>(n), size);
        for (FilePart& part : parts) {
            const std::uint64_t from = std::max(part.from, base);
            const std::uint64_t to = std::min(part.to, end);
            if (from < to) {
                part.lines += static_cast<std::size_t>(
                    std::count(block.get() + (from - base), block.get() + (to - base), '\n'));
            }
            // A part that ends with a line feed has no line after it: its ends then fill its
            // slots exactly and need no move when the parts are joined.
            if (from < to && to == part.to && block[to - 1 - base] == '\n') {
                --part.lines;
            }
        }
        base = end;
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
    std::vector<FilePart> parts;
    if (!SplitIntoParts(file.Descriptor(), parts, error, stop)) {
        return error.empty() ? LoadResult::Stopped : LoadResult::Failed;
    }
    if (!ReadParts(file.Descriptor(), parts, stop)) {
        Clear();
        return LoadResult::Stopped;
    }
    if (std::any_of(parts.begin(), parts.end(), [](const FilePart& p) { return p.failed; })) {
        Clear();
        error = std::strerror(EIO);
        return LoadResult::Failed;
    }
    return Finish(stop, parts.size()) ? LoadResult::Loaded : LoadResult::Stopped;
}

// Each part in a thread of its own but the first, which this thread reads and which alone asks
// `stop`; the ends are then moved together in file order.
bool Scenery::ReadParts(int fd, std::vector<FilePart>& parts, const StopCheck& stop) {
    std::size_t slots = 0;
    for (const FilePart& part : parts) {
        slots += part.lines;
    }
    thresholds_.resize(slots);
    std::atomic<bool> stopped{false};
    const auto read = [&](std::size_t k, std::size_t slot) {
        FilePart& part = parts[k];
        RunwayLineReader reader(PartBytes(fd, part), kRunwayReadBlock);
        // Counted and stored here and handed over at the end: the parts lie side by side in
        // memory, and a count that each thread wrote there per line would bounce between cores.
        std::size_t kept = 0;
        SceneryTexts texts;
        std::string_view line;
        for (std::size_t count = 0; kept < part.lines && reader.Next(line); ++count) {
            if (count % kLinesBetweenStopChecks == 0 && (stopped || (k == 0 && stop && stop()))) {
                stopped = true;
                return;
            }
            kept += ParseEnd(line, texts, thresholds_[slot + kept]) ? 1 : 0;
        }
        part.kept = kept;
        part.texts = std::move(texts);
        part.failed = reader.Failed();
    };
    std::vector<std::jthread> others;
    for (std::size_t k = 1, slot = parts[0].lines; k < parts.size(); slot += parts[k++].lines) {
        others.emplace_back(read, k, slot);
    }
    read(0, 0);
    others.clear();
    texts_ = std::make_shared<SceneryTexts>();
    auto kept = thresholds_.begin();
    auto slot = thresholds_.begin();
    for (FilePart& part : parts) {
        kept = slot == kept ? kept + static_cast<std::ptrdiff_t>(part.kept)
                            : std::copy(slot, slot + static_cast<std::ptrdiff_t>(part.kept), kept);
        slot += static_cast<std::ptrdiff_t>(part.lines);
        texts_->Absorb(std::move(part.texts));
    }
    thresholds_.erase(kept, thresholds_.end());
    return !stopped;
}

bool Scenery::LoadText(const std::string& text, const StopCheck& stop) {
    Clear();
    texts_ = std::make_shared<SceneryTexts>();
    RunwayLineReader lines(text);
    std::string_view line;
    for (std::size_t count = 0; lines.Next(line); ++count) {
        if (stop && count % kLinesBetweenStopChecks == 0 && stop()) {
            Clear();
            return false;
        }
        Threshold t;
        if (ParseEnd(line, *texts_, t)) {
            thresholds_.push_back(t);
        }
    }
    return Finish(stop, 1);
}

void Scenery::Clear() {
    thresholds_ = {};
    airports_ = {};
    texts_.reset();
}

// Pairs the ends and makes one airport for each code, in the order of the codes, each the mean
// of its ends taken in file order; false, with the scenery empty, when stopped.
bool Scenery::Finish(const StopCheck& stop, std::size_t threads) {
    const std::vector<EndRun> runs = RunsByAirport(thresholds_);
    if (!PairRunwayEnds(thresholds_, runs, stop, threads)) {
        Clear();
        return false;
    }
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
    return true;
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

const Threshold* RunwayOfPlacement(const Scenery& scenery, const GeoPosition& p,
                                   double trueHeadingDeg) {
    LocalScenery local = scenery.Around(p);
    const Threshold* runway = RunwayOfStart(local, p, trueHeadingDeg);
    return runway != nullptr ? runway : RunwayAhead(local, p, trueHeadingDeg);
}

double CdiFromDeviation(double deviationDeg) {
    return Clamp(-deviationDeg / 2.5 * 127.0, -127.0, 127.0);
}

} // namespace simulator::world

#include "simulator/flight/Scenery.h"

#include "simulator/flight/Units.h"

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace simulator::flight {

namespace {

constexpr size_t kMaxLine = 1023;
constexpr double kTypicalLengthM = 3000.0;
constexpr double kAntennaBeyondEndM = 300.0;
constexpr double kReachM = 40.0 * kMetresPerNm;
constexpr double kRefreshM = 1000.0;
constexpr double kCoverageDeg = 35.0;
constexpr double kCoverageM = 18.0 * kMetresPerNm;
constexpr double kStartMatchM = 5.0;
constexpr double kStartMatchDeg = 1.0;
constexpr ApproachPattern kPatterns[] = {Pattern4NM, Pattern8NM, Pattern12NM, Pattern12NMLeft,
                                         Pattern12NMRight};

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

// The opposite end of the same runway: ahead along the centre line, facing the other way.
double RunwayLengthM(const Threshold& t, const std::vector<Threshold>& all) {
    double best = 0.0;
    for (const Threshold& u : all) {
        if (&u == &t || u.airport != t.airport) {
            continue;
        }
        LineOffset o = OffsetAlong(t.position, t.trueHeadingDeg, u.position);
        bool facing = std::fabs(Wrap180(u.trueHeadingDeg - t.trueHeadingDeg - 180.0)) < 20.0;
        if (facing && o.alongM > 300.0 && std::fabs(o.crossM) < 150.0 &&
            (best == 0.0 || o.alongM < best)) {
            best = o.alongM;
        }
    }
    return best > 0.0 ? best : kTypicalLengthM;
}

} // namespace

bool Scenery::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadText(text.str());
    return true;
}

void Scenery::LoadText(const std::string& text) {
    thresholds_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() >= 4) {
            thresholds_.push_back(ThresholdFromLine(line));
        }
    }
    Finish();
}

void Scenery::Finish() {
    for (Threshold& t : thresholds_) {
        t.lengthM = RunwayLengthM(t, thresholds_);
    }
    std::map<std::string, std::vector<const Threshold*>> byCode;
    for (const Threshold& t : thresholds_) {
        byCode[t.airport].push_back(&t);
    }
    airports_.clear();
    for (const auto& [code, ends] : byCode) {
        Airport a;
        a.code = code;
        for (const Threshold* t : ends) {
            a.centre.latitudeDeg += t->position.latitudeDeg / ends.size();
            a.centre.longitudeDeg += t->position.longitudeDeg / ends.size();
            a.elevationFt += static_cast<double>(t->record.elevation) / ends.size();
            a.variationDeg += t->record.headingOffset / ends.size();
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

} // namespace simulator::flight

/*
 * Turns one landing record into plain chart points, without keeping any state. Heights are taken
 * from the touchdown elevation and distances from the runway threshold, so the profile, the gate
 * points and the glide path fit one frame. Missing data gives an empty list or no value.
 */
#include "app/debrief/LandingCharts.h"

#include "analysis/Measures.h"

#include <cmath>
#include <numbers>

namespace debrief {

namespace {

// A contact index outside the samples falls back to the runway's elevation, and without a runway
// to 0.
double TouchdownElevation(const analysis::LandingRecord& record) {
    if (record.contactIndex < record.samples.size()) {
        return record.samples[record.contactIndex].altitudeFt;
    }
    return record.runway ? record.runway->elevationFt : 0.0;
}

// Feet of height per foot along the runway: tan(3 degrees) is about 0.052, so 1000 ft before the
// aiming point the path is about 52 ft high.
double GlideSlope() {
    return std::tan(kGlidePathDeg * std::numbers::pi / 180.0);
}

} // namespace

std::vector<ChartPoint> ProfilePoints(const analysis::LandingRecord& record) {
    std::vector<ChartPoint> points;
    if (!record.runway) {
        return points;
    }
    const double elevation = TouchdownElevation(record);
    points.reserve(record.samples.size());
    for (const analysis::AnalysisSample& s : record.samples) {
        const analysis::RunwayOffset at =
            analysis::OffsetFromThreshold(*record.runway, s.latitudeDeg, s.longitudeDeg);
        points.push_back({at.alongFt, s.altitudeFt - elevation});
    }
    return points;
}

std::vector<ChartPoint> TrackPoints(const analysis::LandingRecord& record) {
    std::vector<ChartPoint> points;
    if (!record.runway) {
        return points;
    }
    points.reserve(record.samples.size());
    for (const analysis::AnalysisSample& s : record.samples) {
        const analysis::RunwayOffset at =
            analysis::OffsetFromThreshold(*record.runway, s.latitudeDeg, s.longitudeDeg);
        points.push_back({at.alongFt, at.rightFt});
    }
    return points;
}

std::vector<ChartPoint> GlidePath(double fromFt) {
    const double aim = analysis::kAimingPointFt;
    return {{fromFt, (aim - fromFt) * GlideSlope()}, {aim, 0.0}};
}

std::optional<double> ProfileCrossing(const std::vector<ChartPoint>& profile, double heightFt) {
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const ChartPoint& a = profile[i - 1];
        const ChartPoint& b = profile[i];
        // Requiring b strictly below keeps the divisor above zero. For 50 ft between (-100, 60)
        // and (100, 40): -100 + 200 * 10 / 20 = 0, the threshold.
        if (a.y >= heightFt && b.y < heightFt) {
            return a.x + (b.x - a.x) * (a.y - heightFt) / (a.y - b.y);
        }
    }
    return std::nullopt;
}

std::optional<ChartPoint> GatePoint(const analysis::LandingRecord& record,
                                    const analysis::ApproachGate& gate) {
    if (!gate.reached || !record.runway) {
        return std::nullopt;
    }
    const double elevation = TouchdownElevation(record);
    for (const analysis::AnalysisSample& s : record.samples) {
        // Takes the first sample at or after the gate's time without interpolating, so the mark
        // falls on a point of the profile.
        if (s.timeS >= gate.timeS) {
            const analysis::RunwayOffset at =
                analysis::OffsetFromThreshold(*record.runway, s.latitudeDeg, s.longitudeDeg);
            return ChartPoint{at.alongFt, s.altitudeFt - elevation};
        }
    }
    return std::nullopt;
}

std::vector<ChartPoint> TimeSeries(const analysis::LandingRecord& record,
                                   double analysis::AnalysisSample::*field, double scale) {
    std::vector<ChartPoint> points;
    if (record.samples.empty()) {
        return points;
    }
    const double start = record.samples.front().timeS;
    points.reserve(record.samples.size());
    for (const analysis::AnalysisSample& s : record.samples) {
        // Time zero stays the first sample's even when that sample is skipped here.
        if (std::isfinite(s.*field)) {
            points.push_back({s.timeS - start, s.*field * scale});
        }
    }
    return points;
}

} // namespace debrief

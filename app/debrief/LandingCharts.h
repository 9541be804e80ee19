// What the debrief's charts of one landing draw, as plain points: the profile and the track in
// the runway's frame (feet past the threshold, negative before it), the glide path, the runway's
// outline and touchdown zone, and each flown quantity against the time since the placement.
#pragma once

#include "analysis/LandingRecord.h"

#include <optional>
#include <vector>

namespace debrief {

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const ChartPoint&) const = default;
};

inline constexpr double kGlidePathDeg = 3.0;
// The records keep no runway width: the outline is drawn at the common 150 ft.
inline constexpr double kDrawnRunwayWidthFt = 150.0;
// The gates the profile marks: the float's start and the two stabilised-approach gates.
inline constexpr double kProfileGatesFt[] = {50.0, 500.0, 1000.0};

// Height above the touchdown elevation (the first on-ground sample's altitude, as the measures
// take it) against feet past the threshold; empty without a runway.
std::vector<ChartPoint> ProfilePoints(const analysis::LandingRecord& record);

// Feet right of the centre line against feet past the threshold; empty without a runway.
std::vector<ChartPoint> TrackPoints(const analysis::LandingRecord& record);

// The 3-degree path to the aiming point, from `fromFt` past the threshold.
std::vector<ChartPoint> GlidePath(double fromFt);

// Where a profile first comes down through `heightFt`, interpolated between its samples.
std::optional<double> ProfileCrossing(const std::vector<ChartPoint>& profile, double heightFt);

// The profile's point at a gate the record says was reached: where the aircraft was at the
// gate's time.
std::optional<ChartPoint> GatePoint(const analysis::LandingRecord& record,
                                    const analysis::ApproachGate& gate);

// One field of every sample, times `scale`, against seconds since the first; a sample where the
// field is unknown is left out.
std::vector<ChartPoint> TimeSeries(const analysis::LandingRecord& record,
                                   double analysis::AnalysisSample::*field, double scale = 1.0);

} // namespace debrief

// The plain record of one analysed landing: where and how the aircraft touched down, measured
// from the armed runway, and every sample of the flight from the placement to the stop. Its JSON
// form (RecordJson.h) is one line per landing, and reads back to an equal record.
#pragma once

#include "analysis/AnalysisSample.h"
#include "analysis/RunwayFrame.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace analysis {

// A point where the wheels met the runway; the runway figures are absent without an armed runway.
struct ContactPoint {
    double timeS = 0.0;
    std::optional<double> pastThresholdFt;
    std::optional<double> rightOfCentreFt;

    bool operator==(const ContactPoint&) const = default;
};

// One lift-off after the first contact and the contact that ended it.
struct Bounce {
    double liftOffAfterS = 0.0; // since the first contact
    double heightFt = 0.0;      // highest above the touchdown elevation
    double airTimeS = 0.0;
    ContactPoint contact;
    double contactSinkRateFpm = 0.0; // the last airborne sample's, descent positive

    bool operator==(const Bounce&) const = default;
};

// The aircraft as it passed one stabilised-approach gate, and which criteria held there. The
// deviations are in dots (two dots to full scale) and absent while the receiver has no signal.
struct ApproachGate {
    double gateFt = 0.0; // above the touchdown elevation
    bool reached = false;
    double timeS = 0.0;
    double sinkRateFpm = 0.0; // descent positive
    double bankDeg = 0.0;     // magnitude
    double airspeedKt = 0.0;
    std::optional<double> localizerDots;
    std::optional<double> glideSlopeDots;
    bool sinkRateHeld = false;
    bool bankHeld = false;
    bool localizerHeld = false;  // true when not judged
    bool glideSlopeHeld = false; // true when not judged
    bool passed = false;

    bool operator==(const ApproachGate&) const = default;
};

struct LandingMeasures {
    ContactPoint touchdown;
    std::optional<bool> inTouchdownZone;
    std::optional<double> touchdownZoneFt; // its length on this runway
    std::optional<double> fromAimingPointFt;
    double fittedRateFpm = 0.0;       // descent positive
    std::int32_t fittedSamples = 0;   // samples in the fit; 1 means the single sample was taken
    double singleSampleRateFpm = 0.0; // the last airborne sample's vertical speed
    double peakG = 0.0;               // in the first second after contact
    std::vector<Bounce> bounces;
    std::optional<double> floatTimeS; // from 50 ft above the touchdown elevation
    std::optional<double> floatDistanceFt;
    ApproachGate gate1000;
    ApproachGate gate500;

    bool operator==(const LandingMeasures&) const = default;
};

struct LandingRecord {
    static constexpr std::int32_t kVersion = 1;
    std::int32_t version = kVersion;
    std::optional<AnalysisRunway> runway;
    LandingMeasures measures;
    std::uint64_t contactIndex = 0; // the first on-ground sample of the landing
    std::vector<AnalysisSample> samples;

    bool operator==(const LandingRecord&) const = default;
};

} // namespace analysis

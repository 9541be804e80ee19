#include "analysis/Measures.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

constexpr double kSecondsPerMinute = 60.0;

double HeightAbove(const AnalysisSample& s, double touchdownAltitudeFt) {
    return s.altitudeFt - touchdownAltitudeFt;
}

double Determinant(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The slope at x = 0 of the least-squares parabola through the points (Cramer's rule on the
// normal equations); the straight line's slope when the parabola is not determined.
std::optional<double> SlopeAtZero(std::span<const double> x, std::span<const double> y) {
    double s[5] = {};
    double t[3] = {};
    for (std::size_t i = 0; i < x.size(); ++i) {
        double p = 1.0;
        for (int k = 0; k < 5; ++k) {
            s[k] += p;
            if (k < 3) {
                t[k] += p * y[i];
            }
            p *= x[i];
        }
    }
    const double normal[3][3] = {{s[0], s[1], s[2]}, {s[1], s[2], s[3]}, {s[2], s[3], s[4]}};
    const double d = Determinant(normal);
    if (x.size() >= 3 && std::fabs(d) > 1e-12) {
        const double withT[3][3] = {{s[0], t[0], s[2]}, {s[1], t[1], s[3]}, {s[2], t[2], s[4]}};
        return Determinant(withT) / d;
    }
    const double line = s[0] * s[2] - s[1] * s[1];
    if (x.size() >= 2 && std::fabs(line) > 1e-12) {
        return (s[0] * t[1] - s[1] * t[0]) / line;
    }
    return std::nullopt;
}

// The last sample before `contact` above `heightFt`; none when the flight never was.
std::optional<std::size_t> LastAbove(std::span<const AnalysisSample> samples, std::size_t contact,
                                     double heightFt) {
    const double touchdown = samples[contact].altitudeFt;
    for (std::size_t i = contact; i-- > 0;) {
        if (HeightAbove(samples[i], touchdown) > heightFt) {
            return i;
        }
    }
    return std::nullopt;
}

double PathFt(std::span<const AnalysisSample> samples, std::size_t from, std::size_t to) {
    double path = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        path += DistanceFt(samples[i].latitudeDeg, samples[i].longitudeDeg,
                           samples[i + 1].latitudeDeg, samples[i + 1].longitudeDeg);
    }
    return path;
}

} // namespace

ContactPoint ContactAt(const AnalysisSample& s, const std::optional<AnalysisRunway>& runway) {
    ContactPoint c;
    c.timeS = s.timeS;
    if (runway) {
        const RunwayOffset o = OffsetFromThreshold(*runway, s.latitudeDeg, s.longitudeDeg);
        c.pastThresholdFt = o.alongFt;
        c.rightOfCentreFt = o.rightFt;
    }
    return c;
}

void MeasureRate(std::span<const AnalysisSample> samples, std::size_t contact, LandingMeasures& m) {
    if (contact == 0) {
        return;
    }
    const AnalysisSample& last = samples[contact - 1];
    m.singleSampleRateFpm = -last.verticalSpeedFpm;
    m.fittedRateFpm = m.singleSampleRateFpm;
    m.fittedSamples = 1;
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t i = contact; i-- > 0 && last.timeS - samples[i].timeS <= kFitSeconds;) {
        if (samples[i].OnGround()) {
            break; // a bounce's contact: only the air before the touchdown counts
        }
        x.push_back(samples[i].timeS - last.timeS);
        y.push_back(samples[i].altitudeFt);
    }
    if (const std::optional<double> slope = SlopeAtZero(x, y)) {
        m.fittedRateFpm = -*slope * kSecondsPerMinute;
        m.fittedSamples = static_cast<std::int32_t>(x.size());
    }
}

double PeakG(std::span<const AnalysisSample> samples, std::size_t contact) {
    double peak = samples[contact].gForce;
    for (std::size_t i = contact;
         i < samples.size() && samples[i].timeS - samples[contact].timeS <= kPeakGSeconds; ++i) {
        peak = std::max(peak, samples[i].gForce);
    }
    return peak;
}

std::vector<Bounce> Bounces(std::span<const AnalysisSample> samples, std::size_t contact,
                            const std::optional<AnalysisRunway>& runway) {
    std::vector<Bounce> bounces;
    const double touchdown = samples[contact].altitudeFt;
    std::optional<std::size_t> liftOff;
    double highest = 0.0;
    for (std::size_t i = contact + 1; i < samples.size(); ++i) {
        const AnalysisSample& s = samples[i];
        if (!s.OnGround()) {
            if (!liftOff) {
                liftOff = i;
                highest = HeightAbove(s, touchdown);
            }
            highest = std::max(highest, HeightAbove(s, touchdown));
            continue;
        }
        if (liftOff) {
            Bounce b;
            b.liftOffAfterS = samples[*liftOff].timeS - samples[contact].timeS;
            b.heightFt = highest;
            b.airTimeS = s.timeS - samples[*liftOff].timeS;
            b.contact = ContactAt(s, runway);
            b.contactSinkRateFpm = -samples[i - 1].verticalSpeedFpm;
            bounces.push_back(b);
            liftOff.reset();
        }
    }
    return bounces;
}

void MeasureFloat(std::span<const AnalysisSample> samples, std::size_t contact,
                  LandingMeasures& m) {
    const std::optional<std::size_t> above = LastAbove(samples, contact, kFloatHeightFt);
    if (!above || *above + 1 >= contact) {
        return; // never above 50 ft, or straight from there onto the runway
    }
    const std::size_t start = *above + 1;
    m.floatTimeS = samples[contact].timeS - samples[start].timeS;
    m.floatDistanceFt = PathFt(samples, start, contact);
}

ApproachGate GateAt(std::span<const AnalysisSample> samples, std::size_t contact, double gateFt) {
    ApproachGate g;
    g.gateFt = gateFt;
    const std::optional<std::size_t> above = LastAbove(samples, contact, gateFt);
    if (!above || *above + 1 >= contact) {
        return g;
    }
    const AnalysisSample& s = samples[*above + 1];
    g.reached = true;
    g.timeS = s.timeS;
    g.sinkRateFpm = -s.verticalSpeedFpm;
    g.bankDeg = std::fabs(s.bankDeg);
    g.airspeedKt = s.airspeedKt;
    if (s.hasLocalizer != 0.0) {
        g.localizerDots = s.cdi / kCdiPerDot;
    }
    if (s.hasGlideSlope != 0.0) {
        g.glideSlopeDots = s.gsi / kGsiPerDot;
    }
    g.sinkRateHeld = g.sinkRateFpm <= kGateCriteria.maxSinkRateFpm;
    g.bankHeld = g.bankDeg <= kGateCriteria.maxBankDeg;
    g.localizerHeld = !g.localizerDots || std::fabs(*g.localizerDots) <= kGateCriteria.maxDots;
    g.glideSlopeHeld = !g.glideSlopeDots || std::fabs(*g.glideSlopeDots) <= kGateCriteria.maxDots;
    g.passed = g.sinkRateHeld && g.bankHeld && g.localizerHeld && g.glideSlopeHeld;
    return g;
}

LandingMeasures MeasureLanding(std::span<const AnalysisSample> samples, std::size_t contact,
                               const std::optional<AnalysisRunway>& runway) {
    LandingMeasures m;
    if (contact >= samples.size()) {
        return m;
    }
    m.touchdown = ContactAt(samples[contact], runway);
    if (runway && m.touchdown.pastThresholdFt) {
        const double zone = std::min(kTouchdownZoneFt, runway->lengthFt / 3.0);
        const double past = *m.touchdown.pastThresholdFt;
        m.touchdownZoneFt = zone;
        m.inTouchdownZone = past >= 0.0 && past <= zone;
        m.fromAimingPointFt = past - kAimingPointFt;
    }
    MeasureRate(samples, contact, m);
    m.peakG = PeakG(samples, contact);
    m.bounces = Bounces(samples, contact, runway);
    MeasureFloat(samples, contact, m);
    m.gate1000 = GateAt(samples, contact, 1000.0);
    m.gate500 = GateAt(samples, contact, 500.0);
    return m;
}

} // namespace analysis

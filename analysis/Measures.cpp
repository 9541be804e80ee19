/*
 * Turns a landing's samples and the index of its ground contact into the figures of its record.
 * MeasureLanding checks the index once and then calls the other measures, most of which read
 * samples[contact] unchecked, so a direct caller must pass a valid one. Heights are altitudes
 * above the contact sample's altitude, which keeps the terrain under the approach out of them.
 * Approach figures come from walking back from the contact, peak g and bounces from walking
 * forward.
 */
#include "analysis/Measures.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr int kFitDegree = 3;

double HeightAbove(const AnalysisSample& s, double touchdownAltitudeFt) {
    return s.altitudeFt - touchdownAltitudeFt;
}

// The slope at x = 0 of the least-squares polynomial of `degree` through the points, by
// Gaussian elimination on the normal equations; none when they are singular.
std::optional<double> PolynomialSlopeAtZero(std::span<const double> x, std::span<const double> y,
                                            int degree) {
    // Room for a cubic's four coefficients, plus one column for the right-hand side; raising
    // kFitDegree means raising this as well.
    constexpr int kMax = 4;
    const int n = degree + 1;
    double a[kMax][kMax + 1] = {};
    for (std::size_t i = 0; i < x.size(); ++i) {
        double powers[2 * kMax] = {1.0};
        for (int k = 1; k < 2 * n; ++k) {
            powers[k] = powers[k - 1] * x[i];
        }
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                a[r][c] += powers[r + c];
            }
            a[r][n] += powers[r] * y[i];
        }
    }
    for (int p = 0; p < n; ++p) {
        int pivot = p;
        for (int r = p + 1; r < n; ++r) {
            // Taking the largest remaining entry as pivot keeps the division below from magnifying
            // rounding errors.
            pivot = std::fabs(a[r][p]) > std::fabs(a[pivot][p]) ? r : pivot;
        }
        // Happens when the points have too few different x values, such as repeated timestamps;
        // SlopeAtZero then tries a lower degree.
        if (std::fabs(a[pivot][p]) < 1e-12) {
            return std::nullopt;
        }
        std::swap(a[p], a[pivot]);
        for (int r = 0; r < n; ++r) {
            if (r != p) {
                const double f = a[r][p] / a[p][p];
                for (int c = p; c <= n; ++c) {
                    a[r][c] -= f * a[p][c];
                }
            }
        }
    }
    // Rows above and below each pivot were cleared, so row 1 holds only its own coefficient and
    // needs no back substitution. That coefficient of x is the derivative at x = 0, hence callers
    // must put the wanted moment at zero.
    return a[1][n] / a[1][1];
}

// The slope at the last sample of the cubic through the last second, which follows a flare's
// easing sink rate to the contact; a lower degree when there are too few samples for it.
std::optional<double> SlopeAtZero(std::span<const double> x, std::span<const double> y) {
    // A degree needs one point more than its number: three samples allow a quadratic, two a line.
    // With one or none the loop does not run and there is no slope.
    for (int degree = std::min<int>(kFitDegree, static_cast<int>(x.size()) - 1); degree >= 1;
         --degree) {
        if (const std::optional<double> slope = PolynomialSlopeAtZero(x, y, degree)) {
            return slope;
        }
    }
    return std::nullopt;
}

// The last sample before `contact` above `heightFt`; none when the flight never was.
std::optional<std::size_t> LastAbove(std::span<const AnalysisSample> samples, std::size_t contact,
                                     double heightFt) {
    const double touchdown = samples[contact].altitudeFt;
    // Testing before the decrement lets the unsigned index reach 0 without wrapping, and a contact
    // of 0 skips the loop.
    for (std::size_t i = contact; i-- > 0;) {
        if (HeightAbove(samples[i], touchdown) > heightFt) {
            return i;
        }
    }
    return std::nullopt;
}

// Adds up the steps between neighbouring samples, so a curved path counts at its flown length
// rather than as a straight line.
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
    // Without a sample before the contact there is no rate to take, and the rate fields keep their
    // zeros.
    if (contact == 0) {
        return;
    }
    const AnalysisSample& last = samples[contact - 1];
    m.singleSampleRateFpm = -last.verticalSpeedFpm;
    // The single sample's rate stands as the result unless the fit below succeeds.
    m.fittedRateFpm = m.singleSampleRateFpm;
    m.fittedSamples = 1;
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t i = contact; i-- > 0 && last.timeS - samples[i].timeS <= kFitSeconds;) {
        if (samples[i].OnGround()) {
            break; // a bounce's contact: only the air before the touchdown counts
        }
        // Time zero is the last sample before the contact, where the slope is taken; earlier
        // samples get negative times.
        x.push_back(samples[i].timeS - last.timeS);
        y.push_back(samples[i].altitudeFt);
    }
    if (const std::optional<double> slope = SlopeAtZero(x, y)) {
        // The slope is in feet per second and negative in a descent: -10 becomes 600 ft per
        // minute.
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
    // Index of the first airborne sample of the current hop, empty while the wheels are down. A
    // hop still open when the samples end is not reported, as no contact closed it.
    std::optional<std::size_t> liftOff;
    double highest = 0.0;
    for (std::size_t i = contact + 1; i < samples.size(); ++i) {
        const AnalysisSample& s = samples[i];
        if (!s.OnGround()) {
            if (!liftOff) {
                liftOff = i;
                // Starts from the hop's own first height, not zero, since on a falling runway the
                // whole hop may lie below the touchdown altitude.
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
            // While liftOff is set, the sample before this one was airborne, so its vertical speed
            // is the one the aircraft came down with.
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
    // First sample of the final stay at or below the height; an earlier dip followed by a climb
    // back above it does not count.
    const std::size_t start = *above + 1;
    m.floatTimeS = samples[contact].timeS - samples[start].timeS;
    m.floatDistanceFt = PathFt(samples, start, contact);
}

ApproachGate GateAt(std::span<const AnalysisSample> samples, std::size_t contact, double gateFt) {
    ApproachGate g;
    g.gateFt = gateFt;
    const std::optional<std::size_t> above = LastAbove(samples, contact, gateFt);
    // An unreached gate goes back with its defaults, so passed is false.
    if (!above || *above + 1 >= contact) {
        return g;
    }
    // The gate is judged at the first sample at or below it: heights of 1010 and then 995 ft put
    // the 1000 ft gate at 995.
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
    // Only the upper limit is tested, so a climb, with its negative sink rate, holds too.
    g.sinkRateHeld = g.sinkRateFpm <= kGateCriteria.maxSinkRateFpm;
    g.bankHeld = g.bankDeg <= kGateCriteria.maxBankDeg;
    // A missing signal counts as held, so without localizer and glide slope the gate passes on
    // sink rate and bank alone.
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
        // A runway file without the length (0) leaves the zone at its usual 3000 ft.
        const double zone = runway->lengthFt > 0.0
                                ? std::min(kTouchdownZoneFt, runway->lengthFt / 3.0)
                                : kTouchdownZoneFt;
        const double past = *m.touchdown.pastThresholdFt;
        // A 6000 ft runway gives a zone of 2000 ft, a third of its length, so a touchdown at 2100
        // ft is outside. One short of the threshold has a negative distance and is outside too.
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

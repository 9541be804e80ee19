#include "tests/simulator/flightgear/e2e/TouchdownTruth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fge2e {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetPerSecondPerKt = 1.68781;
// The columns, in the order the directive lists them.
constexpr const char* kProperties[] = {
    "simulation/sim-time-sec", "gear/unit[0]/WOW",      "gear/unit[1]/WOW",
    "gear/unit[2]/WOW",        "velocities/h-dot-fps",  "velocities/vc-kts",
    "attitude/theta-deg",      "attitude/phi-deg",      "attitude/psi-deg",
    "flight-path/psi-gt-rad",  "position/lat-geod-deg", "position/long-gc-deg",
    "position/h-agl-ft",       "velocities/vg-fps",     "accelerations/Nz"};

double Wrap180(double d) {
    d = std::fmod(d, 360.0);
    d = d < 0.0 ? d + 360.0 : d;
    return d > 180.0 ? d - 360.0 : d;
}

void Widen(Range& r, double v, bool first) {
    r.lo = first ? v : std::min(r.lo, v);
    r.hi = first ? v : std::max(r.hi, v);
}

// As the trainer measures it: the mean of the ground speeds at the two ends times the time.
double FlareFeet(const TruthStep& a, const TruthStep& b) {
    return (a.groundspeedKt + b.groundspeedKt) / 2.0 * kFeetPerSecondPerKt * (b.timeS - a.timeS);
}

} // namespace

std::string OutputDirective(const std::filesystem::path& csv) {
    std::string text = "<?xml version=\"1.0\"?>\n<output name=\"" + csv.string() +
                       "\" type=\"CSV\" rate=\"120\">\n";
    for (const char* p : kProperties) {
        text += std::string("  <property> ") + p + " </property>\n";
    }
    return text + "</output>\n";
}

std::vector<TruthStep> ReadTruth(const std::filesystem::path& csv) {
    std::ifstream in(csv);
    std::vector<TruthStep> steps;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) {
            v.push_back(std::atof(cell.c_str()));
        }
        if (v.size() != 16) {
            continue; // the line being written as the test read
        }
        TruthStep s;
        s.timeS = v[1];
        s.wow = v[2] > 0.5 || v[3] > 0.5 || v[4] > 0.5;
        s.verticalSpeedFps = v[5];
        s.calibratedKt = v[6];
        s.pitchDeg = v[7];
        s.rollDeg = v[8];
        s.headingTrueDeg = v[9];
        s.trackTrueDeg = v[10] * 180.0 / kPi;
        s.latitudeDeg = v[11];
        s.longitudeDeg = v[12];
        s.aglFt = v[13];
        s.groundspeedKt = v[14] / kFeetPerSecondPerKt;
        s.loadFactor = v[15];
        steps.push_back(s);
    }
    return steps;
}

std::optional<Touchdown> FindTouchdown(const std::vector<TruthStep>& steps, double frameS) {
    std::size_t high = 0;
    while (high < steps.size() && steps[high].aglFt < 300.0) {
        ++high;
    }
    std::size_t k = high;
    while (k < steps.size() && !steps[k].wow) {
        ++k;
    }
    if (k >= steps.size() || k == high) {
        return std::nullopt;
    }
    Touchdown t;
    t.step = steps[k];
    for (std::size_t i = k; i < steps.size() && steps[i].timeS <= t.step.timeS + 1.0 + 1e-6; ++i) {
        t.peakG = std::max(t.peakG, steps[i].loadFactor);
    }
    for (std::size_t i = k + 1; i < steps.size() && steps[i].groundspeedKt >= 1.0; ++i) {
        t.bounces += steps[i].wow && !steps[i - 1].wow ? 1 : 0;
    }
    std::size_t flare = high;
    for (std::size_t i = high; i < k; ++i) {
        flare = steps[i].aglFt >= 51.0 ? i + 1 : flare;
    }
    t.flareDistanceFt = FlareFeet(steps[flare], steps[k]);
    t.flareSeconds = steps[k].timeS - steps[flare].timeS;
    bool first = true;
    for (std::size_t i = k; i-- > high && steps[i].timeS >= t.step.timeS - frameS - 1e-6;) {
        const TruthStep& s = steps[i];
        Widen(t.sinkFpm, -s.verticalSpeedFps * 60.0, first);
        Widen(t.airspeedKt, s.calibratedKt, first);
        Widen(t.pitchDeg, s.pitchDeg, first);
        Widen(t.bankDeg, -s.rollDeg, first);
        Widen(t.headingTrueDeg, s.headingTrueDeg, first);
        Widen(t.sideslipDeg, Wrap180(s.trackTrueDeg - s.headingTrueDeg), first);
        first = false;
    }
    return t;
}

} // namespace fge2e

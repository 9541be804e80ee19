/*
 * Converts a placement or a text into ready packets without sending them. A placement becomes PREL
 * first, then the two attitude writes, then NAV1 if its frequency parses; units and signs change
 * here from the record's to X-Plane's.
 */
#include "simulator/xplane/Writes.h"

#include "simulator/UnitFactors.h"
#include "simulator/xplane/Datarefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace simulator::xplane {

namespace {

// The troposphere of the standard atmosphere: density ratio (1 - k h)^4.2559, h in feet.
constexpr double kLapseFactorPerFt = 6.8756e-6;
constexpr double kDensityExponent = 4.2559;
constexpr double kTenKhzPerMhz = 100.0;

std::vector<std::string> AlertLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (!rest.empty() && lines.size() < kAlrtLines) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        std::size_t take = std::min(line.size(), kAlrtLineBytes - 1);
        lines.emplace_back(line.substr(0, take));
        // The line break is dropped only once its line is used up. With 300 characters and a
        // break, the first pass takes 239 and the second takes 61 plus the break.
        rest.remove_prefix(take == line.size() && end != std::string_view::npos ? take + 1 : take);
    }
    return lines;
}

} // namespace

double TrueFromIndicatedKt(double indicatedKt, double altitudeFt) {
    // The floor of 0.1 keeps the base positive at extreme altitudes, where pow would give NaN. At
    // 10000 ft the base is about 0.931, so 100 kt indicated becomes about 116 kt true.
    double base = std::max(1.0 - kLapseFactorPerFt * altitudeFt, 0.1);
    return indicatedKt / std::sqrt(std::pow(base, kDensityExponent));
}

std::vector<Bytes> PlacementPackets(const PlacementWrite& p) {
    Prel prel;
    prel.latitudeDeg = p.latitudeDeg;
    prel.longitudeDeg = p.longitudeDeg;
    prel.elevationM = p.altitudeFt * kMetresPerFoot;
    prel.headingTrueDeg = Wrap360(p.headingTrueDeg);
    prel.speedMs = p.trueAirspeedKt * kMpsPerKnot;
    std::vector<Bytes> packets{EncodePrel(prel),
                               EncodeDref({static_cast<float>(-p.pitchDeg), kThetaDataref}),
                               EncodeDref({static_cast<float>(-p.bankDeg), kPhiDataref})};
    double mhz = 0.0;
    const std::string& f = p.ilsFrequencyMhz;
    auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), mhz);
    // The whole string must be a positive number: "110.30 MHz" leaves NAV1 alone.
    if (!f.empty() && ec == std::errc() && end == f.data() + f.size() && mhz > 0.0) {
        // Rounding matters because a decimal such as 110.30 has no exact double, and truncating
        // could land one channel step low.
        float tenKhz = static_cast<float>(std::lround(mhz * kTenKhzPerMhz));
        packets.push_back(EncodeDref({tenKhz, kNav1FrequencyDataref}));
    }
    return packets;
}

Bytes AlertPacket(const std::string& text) {
    return EncodeAlrt(AlertLines(text));
}

} // namespace simulator::xplane

#include "simulator/flightgear/Writes.h"

#include "simulator/flightgear/StreamFields.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace simulator::flightgear {

namespace {

constexpr double kSeaLevelDensitySlugFt3 = 0.0023769;
constexpr double kFeetPerSecondPerKnot = 1.6878098571;
constexpr double kRadPerDeg = 0.017453292519943295;

std::string Number(double value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

bool IsHourMinuteGroup(std::string_view token) {
    if (token.size() != 5 || token[4] != 'Z') {
        return false;
    }
    for (char c : token.substr(0, 4)) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

double TrueAirspeedFps(double indicatedKt, double densitySlugFt3) {
    double ratio = densitySlugFt3 > 0.0 ? kSeaLevelDensitySlugFt3 / densitySlugFt3 : 1.0;
    return indicatedKt * kFeetPerSecondPerKnot * std::sqrt(ratio);
}

std::vector<PropertyWrite> PlacementWrites(const PlacementWrite& p) {
    std::vector<PropertyWrite> writes{
        {"/fdm/jsbsim/settings/damage", "0"},
        {"/position/latitude-deg", Number(p.latitudeDeg, 9)},
        {"/position/longitude-deg", Number(p.longitudeDeg, 9)},
        {"/position/altitude-ft", Number(p.altitudeFt, 3)},
        {"/orientation/heading-deg", Number(p.headingTrueDeg, 4)},
        {"/orientation/pitch-deg", Number(-p.pitchDeg, 4)},
        {"/orientation/roll-deg", Number(-p.bankDeg, 4)},
    };
    if (p.indicatedAirspeedKt) {
        const double fps = TrueAirspeedFps(*p.indicatedAirspeedKt, p.densitySlugFt3);
        const double alpha = p.angleOfAttackDeg * kRadPerDeg;
        writes.push_back({"/velocities/uBody-fps", Number(fps * std::cos(alpha), 3)});
        writes.push_back({"/velocities/vBody-fps", "0"});
        writes.push_back({"/velocities/wBody-fps", Number(fps * std::sin(alpha), 3)});
    }
    if (!p.ilsFrequencyMhz.empty()) {
        writes.push_back({"/instrumentation/nav[0]/frequencies/selected-mhz", p.ilsFrequencyMhz});
    }
    return writes;
}

std::string MetarForFlightGear(std::string_view metar, int utcDay) {
    std::string out;
    bool timeGroupSeen = false;
    std::size_t i = 0;
    while (i < metar.size()) {
        std::size_t end = metar.find_first_of(" \t\r\n", i);
        if (end == i) {
            ++i;
            continue;
        }
        std::string_view token = metar.substr(i, end == std::string_view::npos ? end : end - i);
        if (!out.empty()) {
            out.push_back(' ');
        }
        if (!timeGroupSeen && IsHourMinuteGroup(token)) {
            char day[4];
            std::snprintf(day, sizeof day, "%02d", utcDay);
            out.append(day);
        }
        timeGroupSeen =
            timeGroupSeen || IsHourMinuteGroup(token) || (token.size() == 7 && token.back() == 'Z');
        out.append(token);
        i = end == std::string_view::npos ? metar.size() : end;
    }
    return out;
}

int UtcDayOfMonth() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_mday;
}

std::vector<PropertyWrite> GlobalWeatherWrites() {
    return {{"/environment/realwx/enabled", "false"}};
}

std::vector<PropertyWrite> MetarWrites(std::string_view metar, int utcDay) {
    return {{"/environment/metar/data", MetarForFlightGear(metar, utcDay)}};
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == '%' || byte >= 0x7f) {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xf]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<PropertyWrite> TextWrites(std::string_view text, double seconds, long serial) {
    return {{std::string(kTextInProperty), PercentEncode(text)},
            {std::string(kTextSecondsProperty), Number(seconds, 1)},
            {std::string(kTextSerialProperty), std::to_string(serial)}};
}

std::vector<PropertyWrite> ControlWrites(const PilotControls& c,
                                         std::string_view throttleProperty) {
    return {{"/controls/flight/elevator", Number(c.elevator, 4)},
            {"/controls/flight/aileron", Number(c.aileron, 4)},
            {"/controls/flight/rudder", Number(c.rudder, 4)},
            {std::string(throttleProperty), Number(c.throttle, 4)},
            {"/controls/flight/flaps", Number(c.flaps, 3)},
            {"/controls/gear/brake-left", Number(c.brakes, 3)},
            {"/controls/gear/brake-right", Number(c.brakes, 3)}};
}

std::vector<PropertyWrite> EngineRunningWrites(long serial) {
    return {{"/controls/gear/brake-parking", "0"}, {"/vrek/engine-start", std::to_string(serial)}};
}

std::vector<PropertyWrite> ApproachTrimWrites(const ApproachTrim& trim) {
    return {{"/controls/flight/elevator", "0"},
            {"/controls/flight/aileron", "0"},
            {"/controls/flight/rudder", "0"},
            {"/controls/flight/elevator-trim", Number(trim.elevatorTrim, 4)},
            {std::string(trim.throttleProperty), Number(trim.throttle, 4)},
            {"/controls/flight/flaps", Number(trim.flaps, 3)}};
}

std::vector<PropertyWrite> NeutralTrimWrites() {
    return {{"/controls/flight/elevator-trim", "0"}};
}

} // namespace simulator::flightgear

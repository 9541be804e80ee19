/*
 * Splits the report at white space and offers each group to the wind, temperature and altimeter
 * readers in turn, until each has succeeded once. A reader writes to the Weather only after its
 * group has passed its checks, so a rejected group leaves the earlier values as they were. The
 * groups are views into the caller's text, which must stay alive during the parse.
 */
#include "simulator/world/MetarWeather.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace simulator::world {

namespace {

constexpr double kKnotsPerMps = 3600.0 / 1852.0;
constexpr double kKnotsPerKmh = 1000.0 / 1852.0;
constexpr double kInHgPerHpa = 29.92 / 1013.25;

std::vector<std::string_view> SplitGroups(std::string_view text) {
    std::vector<std::string_view> groups;
    size_t i = 0;
    while (i < text.size()) {
        // The cast is needed because isspace is undefined for negative char values, which bytes
        // outside ASCII can have.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i > start) {
            groups.push_back(text.substr(start, i - start));
        }
    }
    return groups;
}

bool AllDigits(std::string_view s) {
    // An empty string counts as no number, which is what rejects a wind such as 24015GKT with
    // nothing after the G.
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Expects digits only, checked by the caller beforehand. The callers pass four at most, so the int
// cannot overflow.
int ToInt(std::string_view digits) {
    int v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
    }
    return v;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// dddss[Ggg]KT, with VRB for a variable direction; MPS and KMH speeds are converted.
bool ReadWind(std::string_view g, Weather& w) {
    double factor = 1.0;
    std::string_view unit;
    if (EndsWith(g, "KT")) {
        unit = "KT";
    } else if (EndsWith(g, "MPS")) {
        unit = "MPS";
        factor = kKnotsPerMps;
    } else if (EndsWith(g, "KMH")) {
        unit = "KMH";
        factor = kKnotsPerKmh;
    } else {
        return false;
    }
    std::string_view body = g.substr(0, g.size() - unit.size());
    size_t gust = body.find('G');
    // Without a gust, `gust` is npos and substr takes the whole body. 24015G25KT gives the steady
    // part 24015, and the 25 is checked but not kept.
    std::string_view steady = body.substr(0, gust);
    if (gust != std::string_view::npos && !AllDigits(body.substr(gust + 1))) {
        return false;
    }
    // Three characters of direction, then a speed of two or three digits.
    if (steady.size() < 5 || steady.size() > 6 || !AllDigits(steady.substr(3))) {
        return false;
    }
    std::string_view dir = steady.substr(0, 3);
    if (dir != "VRB" && !AllDigits(dir)) {
        return false;
    }
    // A direction of 360 becomes 0, and so does VRB, which keeps its speed. 09005MPS gives 90
    // degrees and 5 * 3600 / 1852, about 9.7 kt.
    w.windFromDeg = dir == "VRB" ? 0.0 : ToInt(dir) % 360;
    w.windSpeedKt = ToInt(steady.substr(3)) * factor;
    return true;
}

std::optional<int> ReadSignedTemperature(std::string_view s) {
    bool minus = !s.empty() && s.front() == 'M';
    std::string_view digits = minus ? s.substr(1) : s;
    if (digits.size() != 2 || !AllDigits(digits)) {
        return std::nullopt;
    }
    return minus ? -ToInt(digits) : ToInt(digits);
}

// Only the part before the slash is read, so a missing dew point does no harm. M05/M10 gives -5,
// while a visibility such as 1/2SM fails because one digit is too few.
bool ReadTemperature(std::string_view g, Weather& w) {
    size_t slash = g.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    std::optional<int> t = ReadSignedTemperature(g.substr(0, slash));
    if (!t) {
        return false;
    }
    w.temperatureC = *t;
    return true;
}

// A2992 gives 29.92, and Q1013 gives 1013 * 29.92 / 1013.25, about 29.91.
bool ReadAltimeter(std::string_view g, Weather& w) {
    if (g.size() != 5 || !AllDigits(g.substr(1))) {
        return false;
    }
    if (g.front() == 'A') {
        w.altimeterInHg = ToInt(g.substr(1)) / 100.0;
        return true;
    }
    if (g.front() == 'Q') {
        w.altimeterInHg = ToInt(g.substr(1)) * kInHgPerHpa;
        return true;
    }
    return false;
}

} // namespace

Weather ParseMetarWeather(std::string_view metar) {
    Weather w;
    bool haveWind = false;
    bool haveTemperature = false;
    bool haveAltimeter = false;
    for (std::string_view g : SplitGroups(metar)) {
        // The flags make the first readable group of each kind win, so a second wind later in the
        // report cannot replace it.
        if (!haveWind && ReadWind(g, w)) {
            haveWind = true;
        } else if (!haveTemperature && ReadTemperature(g, w)) {
            haveTemperature = true;
        } else if (!haveAltimeter && ReadAltimeter(g, w)) {
            haveAltimeter = true;
        }
    }
    return w;
}

} // namespace simulator::world

#include "simulator/server/VariableTable.h"

#include <array>
#include <charconv>
#include <cmath>

namespace simulator::server {

namespace {

constexpr int kNavRadios = 2;

double Wrap360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

// One field of the aircraft, read and written as it is stored.
template <double AircraftState::*F> double Get(const AircraftState& a, int) {
    return a.*F;
}
template <double AircraftState::*F> void Set(AircraftState& a, int, double v) {
    a.*F = v;
}
template <bool AircraftState::*F> double GetFlag(const AircraftState& a, int) {
    return a.*F ? 1.0 : 0.0;
}
template <bool AircraftState::*F> void SetFlag(AircraftState& a, int, double v) {
    a.*F = v != 0.0;
}
template <double NavRadio::*F> double GetNav(const AircraftState& a, int i) {
    return a.nav[i].*F;
}
template <double NavRadio::*F> void SetNav(AircraftState& a, int i, double v) {
    a.nav[i].*F = v;
}
template <bool NavRadio::*F> double GetNavFlag(const AircraftState& a, int i) {
    return a.nav[i].*F ? 1.0 : 0.0;
}
template <bool NavRadio::*F> void SetNavFlag(AircraftState& a, int i, double v) {
    a.nav[i].*F = v != 0.0;
}

// Heights above ground and magnetic directions are derived from what the aircraft stores, so
// a placement or a model step keeps them consistent with one another.
const std::array kVariables{
    VariableDef{"PLANE LATITUDE", kDegrees, false, Get<&AircraftState::latitude>,
                Set<&AircraftState::latitude>},
    VariableDef{"PLANE LONGITUDE", kDegrees, false, Get<&AircraftState::longitude>,
                Set<&AircraftState::longitude>},
    VariableDef{"PLANE ALTITUDE", kFeet, false, Get<&AircraftState::altitude>,
                Set<&AircraftState::altitude>},
    VariableDef{"INDICATED ALTITUDE", kFeet, false, Get<&AircraftState::altitude>,
                Set<&AircraftState::altitude>},
    VariableDef{"GROUND ALTITUDE", kFeet, false, Get<&AircraftState::groundAltitude>,
                Set<&AircraftState::groundAltitude>},
    VariableDef{"PLANE ALT ABOVE GROUND", kFeet, false,
                [](const AircraftState& a, int) { return a.altitude - a.groundAltitude; },
                [](AircraftState& a, int, double v) { a.altitude = a.groundAltitude + v; }},
    VariableDef{"PLANE PITCH DEGREES", kDegrees, false, Get<&AircraftState::pitch>,
                Set<&AircraftState::pitch>},
    VariableDef{"PLANE BANK DEGREES", kDegrees, false, Get<&AircraftState::bank>,
                Set<&AircraftState::bank>},
    VariableDef{"PLANE HEADING DEGREES TRUE", kDegrees, false, Get<&AircraftState::headingTrue>,
                Set<&AircraftState::headingTrue>},
    VariableDef{
        "PLANE HEADING DEGREES MAGNETIC", kDegrees, false,
        [](const AircraftState& a, int) { return Wrap360(a.headingTrue - a.magneticVariation); },
        [](AircraftState& a, int, double v) { a.headingTrue = Wrap360(v + a.magneticVariation); }},
    VariableDef{"MAGVAR", kDegrees, false, Get<&AircraftState::magneticVariation>,
                Set<&AircraftState::magneticVariation>},
    VariableDef{"GPS GROUND TRUE TRACK", kDegrees, false, Get<&AircraftState::groundTrackTrue>,
                Set<&AircraftState::groundTrackTrue>},
    VariableDef{"GPS GROUND MAGNETIC TRACK", kDegrees, false,
                [](const AircraftState& a, int) {
                    return Wrap360(a.groundTrackTrue - a.magneticVariation);
                },
                [](AircraftState& a, int, double v) {
                    a.groundTrackTrue = Wrap360(v + a.magneticVariation);
                }},
    VariableDef{"GROUND VELOCITY", kKnots, false, Get<&AircraftState::groundVelocity>,
                Set<&AircraftState::groundVelocity>},
    VariableDef{"AIRSPEED INDICATED", kKnots, false, Get<&AircraftState::airspeedIndicated>,
                Set<&AircraftState::airspeedIndicated>},
    VariableDef{"AIRSPEED TRUE", kKnots, false, Get<&AircraftState::airspeedTrue>,
                Set<&AircraftState::airspeedTrue>},
    VariableDef{"VERTICAL SPEED", kFeetPerMinute, false, Get<&AircraftState::verticalSpeed>,
                Set<&AircraftState::verticalSpeed>},
    VariableDef{"SIM ON GROUND", kBool, false, GetFlag<&AircraftState::simOnGround>,
                SetFlag<&AircraftState::simOnGround>},
    VariableDef{"NAV HAS LOCALIZER", kBool, true, GetNavFlag<&NavRadio::hasLocalizer>,
                SetNavFlag<&NavRadio::hasLocalizer>},
    VariableDef{"NAV CDI", kNumber, true, GetNav<&NavRadio::cdi>, SetNav<&NavRadio::cdi>},
    VariableDef{"NAV HAS GLIDE SLOPE", kBool, true, GetNavFlag<&NavRadio::hasGlideSlope>,
                SetNavFlag<&NavRadio::hasGlideSlope>},
    VariableDef{"NAV GSI", kNumber, true, GetNav<&NavRadio::gsi>, SetNav<&NavRadio::gsi>},
};

bool SameName(std::string_view folded, std::string_view name) {
    if (folded.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c =
            name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
        if (folded[i] != c) {
            return false;
        }
    }
    return true;
}

// Splits "nav cdi:1" into the name and the 0-based index; no colon means index 0.
std::optional<std::pair<std::string_view, int>> SplitIndex(std::string_view folded) {
    std::size_t colon = folded.rfind(':');
    if (colon == std::string_view::npos) {
        return std::pair{folded, 0};
    }
    std::string_view digits = folded.substr(colon + 1);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 1 ||
        index > kNavRadios) {
        return std::nullopt;
    }
    return std::pair{folded.substr(0, colon), index - 1};
}

} // namespace

std::optional<VariableRef> FindVariable(std::string_view name) {
    std::string folded = FoldName(name);
    bool hasIndex = folded.find(':') != std::string::npos;
    auto split = SplitIndex(folded);
    if (!split) {
        return std::nullopt;
    }
    for (const VariableDef& def : kVariables) {
        if (SameName(split->first, def.name) && (def.indexed || !hasIndex)) {
            return VariableRef{&def, split->second};
        }
    }
    return std::nullopt;
}

bool UnitFits(const VariableRef& var, const Unit& unit) {
    return var.def->canonical.dimension == unit.dimension;
}

double ReadVariable(const AircraftState& a, const VariableRef& var, const Unit& unit) {
    return ConvertUnit(var.def->get(a, var.index), var.def->canonical, unit);
}

void WriteVariable(AircraftState& a, const VariableRef& var, const Unit& unit, double value) {
    var.def->set(a, var.index, ConvertUnit(value, unit, var.def->canonical));
}

} // namespace simulator::server

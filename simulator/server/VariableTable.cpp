/*
 * Maps the variable names clients ask for to accessors on the served aircraft. FindVariable turns
 * a name into a VariableRef once, UnitFits tells whether a unit suits it, and ReadVariable and
 * WriteVariable then use the reference with no further lookup. Accessors work in the canonical
 * unit of their table entry, and conversion happens only in those last two. Some entries share
 * stored state: plane and indicated altitude are one field, and writing the height above ground
 * moves that same altitude.
 */
#include "simulator/server/VariableTable.h"

#include <array>
#include <charconv>

namespace simulator::server {

namespace {

// The highest index a client may name. The accessors below index `nav` unchecked, so this must not
// exceed the number of radios the aircraft holds.
constexpr int kNavRadios = 2;

// One field of the aircraft, read and written as it is stored.
template <double ServedAircraft::*F> double Get(const ServedAircraft& a, int) {
    // The field is a template argument, so each instance is a plain function with the signature
    // the table needs; the unnamed int is the radio index, which these fields do not use.
    return a.*F;
}
template <double ServedAircraft::*F> void Set(ServedAircraft& a, int, double v) {
    a.*F = v;
}
template <bool ServedAircraft::*F> double GetFlag(const ServedAircraft& a, int) {
    // Flags travel as doubles like everything else: 1 or 0 when read, and any value other than 0
    // sets them.
    return a.*F ? 1.0 : 0.0;
}
template <bool ServedAircraft::*F> void SetFlag(ServedAircraft& a, int, double v) {
    a.*F = v != 0.0;
}
template <double NavRadio::*F> double GetNav(const ServedAircraft& a, int i) {
    // `i` is 0-based and has been limited to 0 or 1 by SplitIndex.
    return a.nav[i].*F;
}
template <double NavRadio::*F> void SetNav(ServedAircraft& a, int i, double v) {
    a.nav[i].*F = v;
}
template <bool NavRadio::*F> double GetNavFlag(const ServedAircraft& a, int i) {
    return a.nav[i].*F ? 1.0 : 0.0;
}
template <bool NavRadio::*F> void SetNavFlag(ServedAircraft& a, int i, double v) {
    a.nav[i].*F = v != 0.0;
}

// Heights above ground and magnetic directions are derived from what the aircraft stores, so
// a placement or a model step keeps them consistent with one another.
const std::array kVariables{
    VariableDef{"PLANE LATITUDE", kDegrees, false, Get<&ServedAircraft::latitude>,
                Set<&ServedAircraft::latitude>},
    VariableDef{"PLANE LONGITUDE", kDegrees, false, Get<&ServedAircraft::longitude>,
                Set<&ServedAircraft::longitude>},
    VariableDef{"PLANE ALTITUDE", kFeet, false, Get<&ServedAircraft::altitude>,
                Set<&ServedAircraft::altitude>},
    VariableDef{"INDICATED ALTITUDE", kFeet, false, Get<&ServedAircraft::altitude>,
                Set<&ServedAircraft::altitude>},
    VariableDef{"GROUND ALTITUDE", kFeet, false, Get<&ServedAircraft::groundAltitude>,
                Set<&ServedAircraft::groundAltitude>},
    VariableDef{"PLANE ALT ABOVE GROUND", kFeet, false,
                [](const ServedAircraft& a, int) { return HeightAboveGround(a); },
                [](ServedAircraft& a, int, double v) { a.altitude = a.groundAltitude + v; }},
    VariableDef{"PLANE PITCH DEGREES", kDegrees, false, Get<&ServedAircraft::pitch>,
                Set<&ServedAircraft::pitch>},
    VariableDef{"PLANE BANK DEGREES", kDegrees, false, Get<&ServedAircraft::bank>,
                Set<&ServedAircraft::bank>},
    VariableDef{"PLANE HEADING DEGREES TRUE", kDegrees, false, Get<&ServedAircraft::headingTrue>,
                Set<&ServedAircraft::headingTrue>},
    VariableDef{
        "PLANE HEADING DEGREES MAGNETIC", kDegrees, false,
        [](const ServedAircraft& a, int) { return MagneticHeading(a); },
        [](ServedAircraft& a, int, double v) { a.headingTrue = Wrap360(v + a.magneticVariation); }},
    VariableDef{"MAGVAR", kDegrees, false, Get<&ServedAircraft::magneticVariation>,
                Set<&ServedAircraft::magneticVariation>},
    VariableDef{"GPS GROUND TRUE TRACK", kDegrees, false, Get<&ServedAircraft::groundTrackTrue>,
                Set<&ServedAircraft::groundTrackTrue>},
    VariableDef{"GPS GROUND MAGNETIC TRACK", kDegrees, false,
                [](const ServedAircraft& a, int) { return MagneticTrack(a); },
                [](ServedAircraft& a, int, double v) {
                    // The stored track is the true one, so a magnetic value is turned into it by
                    // adding the variation: 350 with a variation of 15 hands 365 to Wrap360. The
                    // variation itself is left alone.
                    a.groundTrackTrue = Wrap360(v + a.magneticVariation);
                }},
    VariableDef{"GROUND VELOCITY", kKnots, false, Get<&ServedAircraft::groundVelocity>,
                Set<&ServedAircraft::groundVelocity>},
    VariableDef{"AIRSPEED INDICATED", kKnots, false, Get<&ServedAircraft::airspeedIndicated>,
                Set<&ServedAircraft::airspeedIndicated>},
    VariableDef{"AIRSPEED TRUE", kKnots, false, Get<&ServedAircraft::airspeedTrue>,
                Set<&ServedAircraft::airspeedTrue>},
    VariableDef{"VERTICAL SPEED", kFeetPerMinute, false, Get<&ServedAircraft::verticalSpeed>,
                Set<&ServedAircraft::verticalSpeed>},
    VariableDef{"G FORCE", kNumber, false, Get<&ServedAircraft::gForce>,
                Set<&ServedAircraft::gForce>},
    VariableDef{"ABSOLUTE TIME", kSeconds, false, Get<&ServedAircraft::clockSeconds>,
                Set<&ServedAircraft::clockSeconds>},
    VariableDef{"SIM ON GROUND", kBool, false, GetFlag<&ServedAircraft::simOnGround>,
                SetFlag<&ServedAircraft::simOnGround>},
    VariableDef{"NAV HAS LOCALIZER", kBool, true, GetNavFlag<&NavRadio::hasLocalizer>,
                SetNavFlag<&NavRadio::hasLocalizer>},
    VariableDef{"NAV CDI", kNumber, true, GetNav<&NavRadio::cdi>, SetNav<&NavRadio::cdi>},
    VariableDef{"NAV HAS GLIDE SLOPE", kBool, true, GetNavFlag<&NavRadio::hasGlideSlope>,
                SetNavFlag<&NavRadio::hasGlideSlope>},
    VariableDef{"NAV GSI", kNumber, true, GetNav<&NavRadio::gsi>, SetNav<&NavRadio::gsi>},
};

// `folded` must already be in lower case; only the table's name, written in capitals, is lowered
// here, letter by letter, which avoids building a string for each entry.
bool SameName(std::string_view folded, std::string_view name) {
    // Needed before the loop, which runs over `name` and would otherwise read past the end of a
    // shorter `folded`.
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
    // The name returned is a view into `folded`, so the caller must keep that string alive while
    // using it.
    std::size_t colon = folded.rfind(':');
    if (colon == std::string_view::npos) {
        return std::pair{folded, 0};
    }
    std::string_view digits = folded.substr(colon + 1);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest must be a number from 1 to 2: "nav cdi:2" gives "nav cdi" and 1, while "nav
    // cdi:", "nav cdi:1x", "nav cdi:0" and "nav cdi:3" are refused.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 1 ||
        index > kNavRadios) {
        return std::nullopt;
    }
    return std::pair{folded.substr(0, colon), index - 1};
}

} // namespace

std::optional<VariableRef> FindVariable(std::string_view name) {
    std::string folded = FoldName(name);
    // Kept apart because SplitIndex answers 0 both for "nav cdi" and for "nav cdi:1", and the
    // difference matters below.
    bool hasIndex = folded.find(':') != std::string::npos;
    auto split = SplitIndex(folded);
    if (!split) {
        return std::nullopt;
    }
    for (const VariableDef& def : kVariables) {
        // An indexed variable may leave its index out and then means the first radio. One without
        // an index refuses even a valid one, so "PLANE ALTITUDE:1" is not found.
        if (SameName(split->first, def.name) && (def.indexed || !hasIndex)) {
            // Points into the static table, so the reference stays good after this call, unlike
            // the folded name.
            return VariableRef{&def, split->second};
        }
    }
    return std::nullopt;
}

bool UnitFits(const VariableRef& var, const Unit& unit) {
    // Compares dimensions alone, so any length unit fits an altitude, and Number and Bool, both
    // scalars, fit each other's variables.
    return var.def->canonical.dimension == unit.dimension;
}

double ReadVariable(const ServedAircraft& a, const VariableRef& var, const Unit& unit) {
    // Reading NAV CDI as Bool gives 1 for any needle value other than 0.
    return ConvertUnit(var.def->get(a, var.index), var.def->canonical, unit);
}

void WriteVariable(ServedAircraft& a, const VariableRef& var, const Unit& unit, double value) {
    // The reverse of ReadVariable: the client's unit is the source and the canonical one the
    // target. A 5 sent as Number to SIM ON GROUND becomes 1 in the conversion and sets the flag.
    var.def->set(a, var.index, ConvertUnit(value, unit, var.def->canonical));
}

} // namespace simulator::server

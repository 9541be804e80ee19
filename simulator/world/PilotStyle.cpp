/*
 * Maps styles to names and back through one table, and draws the numbers for one approach. Every
 * draw starts from the smooth targets, and the style then replaces or shifts just what sets it
 * apart. The random generator belongs to the caller and advances with each draw, so adding,
 * removing or reordering draws changes what a given generator state yields.
 */
#include "simulator/world/PilotStyle.h"

#include <array>
#include <string>

namespace simulator::world {

namespace {

struct StyleName {
    PilotStyle style;
    const char* name;
};

// Both lookups search this table. A new style needs an entry here, a larger array size and its
// name in PilotStyleNames.
constexpr std::array<StyleName, 10> kStyles = {{
    {PilotStyle::Smooth, "smooth"},
    {PilotStyle::Firm, "firm"},
    {PilotStyle::Float, "float"},
    {PilotStyle::Crab, "crab"},
    {PilotStyle::Offset, "offset"},
    {PilotStyle::Bank, "bank"},
    {PilotStyle::Bounce, "bounce"},
    {PilotStyle::GoAround, "goaround"},
    {PilotStyle::Manual, "manual"},
    {PilotStyle::Hand, "hand"},
}};

StyleTargets SmoothTargets(SeededRandom& random) {
    StyleTargets t;
    t.approachSpeedKt = random.Between(138.0, 142.0);
    t.flareHeightFt = random.Between(34.0, 38.0);
    t.touchdownSinkFpm = random.Between(130.0, 170.0);
    return t;
}

} // namespace

// The match is exact, including case: "firm" is found, while "Firm" and an empty name give
// nullopt.
std::optional<PilotStyle> ParsePilotStyle(std::string_view name) {
    for (const StyleName& s : kStyles) {
        if (name == s.name) {
            return s.style;
        }
    }
    return std::nullopt;
}

// A value that is not in the table comes back as "manual", so the result is never null.
const char* PilotStyleName(PilotStyle style) {
    for (const StyleName& s : kStyles) {
        if (s.style == style) {
            return s.name;
        }
    }
    return "manual";
}

const char* PilotStyleNames() {
    return "smooth, firm, float, crab, offset, bank, bounce, goaround, manual, hand";
}

StyleTargets DrawTargets(PilotStyle style, SeededRandom& random) {
    // Drawn for every style, even when some of the values are replaced below. Firm, for example,
    // keeps this approach speed but draws its own flare height and sink.
    StyleTargets t = SmoothTargets(random);
    switch (style) {
    case PilotStyle::Firm:
        t.flareHeightFt = random.Between(10.0, 14.0);
        t.touchdownSinkFpm = random.Between(500.0, 600.0);
        break;
    case PilotStyle::Float:
        // Added to the smooth draw of 138 to 142 kt, which makes 143 to 147 kt.
        t.approachSpeedKt += 5.0;
        t.flareHeightFt = random.Between(52.0, 58.0);
        t.touchdownSinkFpm = random.Between(18.0, 24.0);
        t.idleInFlare = false;
        break;
    case PilotStyle::Crab:
        t.keepCrab = true;
        break;
    case PilotStyle::Offset:
        // The sign picks the side and the size is drawn apart from it, so the offset is 55 to 75
        // ft left or right and never near zero.
        t.centrelineOffsetFt = random.Sign() * random.Between(55.0, 75.0);
        break;
    case PilotStyle::Bank:
        t.touchdownBankDeg = random.Sign() * random.Between(4.6, 5.4);
        break;
    case PilotStyle::Bounce:
        t.touchdownSinkFpm = random.Between(250.0, 300.0);
        t.bounceHeightFt = random.Between(9.0, 11.0);
        break;
    case PilotStyle::GoAround:
        t.goAroundHeightFt = 210.0; // the sink carries it down to about 200 ft
        break;
    case PilotStyle::Smooth:
    case PilotStyle::Manual:
    case PilotStyle::Hand:
        break;
    }
    return t;
}

// Must list the same styles as kFlightGearStyleNames, which gives them in words for messages.
bool FlightGearFlies(PilotStyle style) {
    return style == PilotStyle::Smooth || style == PilotStyle::Firm || style == PilotStyle::Float ||
           style == PilotStyle::Offset || style == PilotStyle::Bounce;
}

} // namespace simulator::world

// What the gateway writes to fgfs's props server for each thing a client wrote: the property
// and its value, in FlightGear's terms. Plain functions, so the tests see every line.
#pragma once

#include "simulator/flightgear/ApproachTrim.h"
#include "simulator/flightgear/Pilot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simulator::flightgear {

struct PropertyWrite {
    std::string path;
    std::string value;

    bool operator==(const PropertyWrite&) const = default;
};

// A placement in the simulator's convention (pitch nose down, bank left wing down positive,
// heading true, airspeed indicated).
struct PlacementWrite {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double altitudeFt = 0.0;
    double pitchDeg = 0.0;
    double bankDeg = 0.0;
    double headingTrueDeg = 0.0;
    std::optional<double> indicatedAirspeedKt; // none: keep the aircraft's speed
    double densitySlugFt3 = 0.0;               // the air at the aircraft, from the stream
    double angleOfAttackDeg = 0.0;             // how the speed splits along and across the aircraft
    std::string ilsFrequencyMhz;               // empty: leave NAV1 as it is
};

// Position, attitude, the body speed for that indicated airspeed in that air at that angle of
// attack (FlightGear's indicated airspeed cannot be written), the damage off (an airliner's start
// speed would tear a light aircraft apart) and NAV1 tuned.
std::vector<PropertyWrite> PlacementWrites(const PlacementWrite& p);

// The true airspeed in feet per second for an indicated airspeed in knots in air of this
// density; standard sea-level air when the density is unknown (0).
double TrueAirspeedFps(double indicatedKt, double densitySlugFt3);

// FlightGear's METAR input takes one line and a time group with its day: "hhmmZ" becomes
// "ddhhmmZ" with `utcDay` (1..31), and line breaks become blanks.
std::string MetarForFlightGear(std::string_view metar, int utcDay);
// The day of the month in UTC now.
int UtcDayOfMonth();

// Real-weather fetching off, so the METAR written is the weather.
std::vector<PropertyWrite> GlobalWeatherWrites();
std::vector<PropertyWrite> MetarWrites(std::string_view metar, int utcDay);

// The text for our Nasal window, percent-encoded (blanks, controls, '%' and 8-bit bytes) since
// the props server folds blanks; `serial` tells the window a new text came.
std::vector<PropertyWrite> TextWrites(std::string_view text, double seconds, long serial);
std::string PercentEncode(std::string_view text);

// The engine's throttle, which an aircraft without a lever of its own reads.
inline constexpr std::string_view kEngineThrottleProperty = "/controls/engines/engine/throttle";
// The pilot program's controls, each frame, the throttle to the aircraft's lever.
std::vector<PropertyWrite> ControlWrites(const PilotControls& c, std::string_view throttleProperty);
// What a placed aircraft flies with: the parking brake off and the engine started by our Nasal
// (the aircraft's own start procedure, which also sets its trim, flaps and throttle to its
// own start's) when `serial` is new. Written before the trim that follows it.
std::vector<PropertyWrite> EngineRunningWrites(long serial);
// The controls hands off on the approach: stick and rudder centred, the row's trim, power and
// flaps.
std::vector<PropertyWrite> ApproachTrimWrites(const ApproachTrim& trim);
// The trim neutral for the pilot program, which trims with the elevator, where no row is known.
std::vector<PropertyWrite> NeutralTrimWrites();

} // namespace simulator::flightgear

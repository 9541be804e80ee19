#include "simulator/flightgear/StreamFields.h"

#include <array>

namespace simulator::flightgear {

namespace {

template <double StreamSample::*F> void Store(StreamSample& s, double v) {
    s.*F = v;
}
template <int I> void StoreWow(StreamSample& s, double v) {
    s.wow[I] = v != 0.0;
}
template <int I, bool NavSample::*F> void StoreNavFlag(StreamSample& s, double v) {
    s.nav[I].*F = v != 0.0;
}
template <int I, double NavSample::*F> void StoreNav(StreamSample& s, double v) {
    s.nav[I].*F = v;
}
void StoreHotKey(StreamSample& s, double v) {
    s.hotKeyCount = static_cast<std::int64_t>(v);
}

void StoreHandCount(StreamSample& s, double v) {
    s.handControlCount = static_cast<std::int64_t>(v);
}

void StoreFrozen(StreamSample& s, double v) {
    s.frozen = v != 0.0;
}

using S = StreamSample;
using N = NavSample;
constexpr FieldType F = FieldType::Double;
constexpr FieldType B = FieldType::Bool;

// The bounds, each with its reason:
// The flight model's clock counts from 0 at fgfs's start; 1e9 s is over 30 years of running.
constexpr double kLongestRunSec = 1e9;
// Below the lowest shore on Earth (the Dead Sea's, -1,430 ft) to above the highest flight of
// an aircraft (the X-15's, 354,200 ft).
constexpr double kLowestFt = -2000.0;
constexpr double kHighestFt = 400000.0;
// Euler angles: pitch within a quarter turn, roll within a half turn either way.
constexpr double kPitchDeg = 90.0;
constexpr double kRollDeg = 180.0;
// A direction written any way round, within two turns either side.
constexpr double kDirectionDeg = 720.0;
// Beyond the fastest aircraft flown (the X-15, 3,900 kt), either way.
constexpr double kFastestKt = 4000.0;
// The same speed straight up or down.
constexpr double kFastestFps = 6800.0;
// JSBSim's normal load factor: the gear's spike at a firm touchdown reads a few g (5.8 g at
// 225 ft/min in the c172p); a hundred either way is beyond any airframe and any spike.
constexpr double kLoadFactorG = 100.0;
// A needle is shown within its full scale (1); ten full scales is no receiver's.
constexpr double kNeedleNorm = 10.0;
// From none to four times the sea-level air's 0.0023769.
constexpr double kDensestSlugFt3 = 0.01;
// fgfs writes an int with %d: a 32-bit number.
constexpr double kLowestInt = -2147483648.0;
constexpr double kHighestInt = 2147483647.0;
// A lever or a surface as fgfs normalizes it: 0 (idle, up) to 1 (full).
constexpr StreamField Share(std::string_view property, void (*store)(StreamSample&, double)) {
    return StreamField{property, FieldType::Double, store, 0.0, 1.0};
}

constexpr StreamField Flag(std::string_view property, void (*store)(StreamSample&, double)) {
    return StreamField{property, B, store, 0.0, 1.0}; // written as 0 or 1
}
constexpr StreamField Direction(std::string_view property, void (*store)(StreamSample&, double)) {
    return StreamField{property, F, store, -kDirectionDeg, kDirectionDeg};
}
constexpr StreamField Speed(std::string_view property, void (*store)(StreamSample&, double)) {
    return StreamField{property, F, store, -kFastestKt, kFastestKt};
}
constexpr StreamField Needle(std::string_view property, void (*store)(StreamSample&, double)) {
    return StreamField{property, F, store, -kNeedleNorm, kNeedleNorm};
}

const std::array kFields{
    StreamField{"/fdm/jsbsim/simulation/sim-time-sec", F, Store<&S::simTimeSec>, 0.0,
                kLongestRunSec},
    StreamField{"/position/latitude-deg", F, Store<&S::latitudeDeg>, -90.0, 90.0},
    StreamField{"/position/longitude-deg", F, Store<&S::longitudeDeg>, -180.0, 180.0},
    StreamField{"/position/altitude-ft", F, Store<&S::altitudeFt>, kLowestFt, kHighestFt},
    StreamField{"/position/altitude-agl-ft", F, Store<&S::altitudeAglFt>, kLowestFt, kHighestFt},
    StreamField{"/orientation/pitch-deg", F, Store<&S::pitchDeg>, -kPitchDeg, kPitchDeg},
    StreamField{"/orientation/roll-deg", F, Store<&S::rollDeg>, -kRollDeg, kRollDeg},
    Direction("/orientation/heading-deg", Store<&S::headingTrueDeg>),
    Direction("/orientation/heading-magnetic-deg", Store<&S::headingMagneticDeg>),
    Direction("/orientation/track-magnetic-deg", Store<&S::trackMagneticDeg>),
    Speed("/velocities/groundspeed-kt", Store<&S::groundspeedKt>),
    Speed("/velocities/airspeed-kt", Store<&S::calibratedAirspeedKt>),
    Speed("/fdm/jsbsim/velocities/vtrue-kts", Store<&S::trueAirspeedKt>),
    StreamField{"/velocities/vertical-speed-fps", F, Store<&S::verticalSpeedFps>, -kFastestFps,
                kFastestFps},
    StreamField{"/fdm/jsbsim/accelerations/Nz", F, Store<&S::loadFactor>, -kLoadFactorG,
                kLoadFactorG},
    Flag("/gear/gear[0]/wow", StoreWow<0>),
    Flag("/gear/gear[1]/wow", StoreWow<1>),
    Flag("/gear/gear[2]/wow", StoreWow<2>),
    Flag("/instrumentation/nav[0]/nav-loc", StoreNavFlag<0, &N::localizer>),
    Flag("/instrumentation/nav[0]/in-range", StoreNavFlag<0, &N::inRange>),
    Needle("/instrumentation/nav[0]/heading-needle-deflection-norm", StoreNav<0, &N::needleNorm>),
    Flag("/instrumentation/nav[0]/has-gs", StoreNavFlag<0, &N::hasGlideSlope>),
    Flag("/instrumentation/nav[0]/gs-in-range", StoreNavFlag<0, &N::glideSlopeInRange>),
    Needle("/instrumentation/nav[0]/gs-needle-deflection-norm", StoreNav<0, &N::glideSlopeNorm>),
    Flag("/instrumentation/nav[1]/nav-loc", StoreNavFlag<1, &N::localizer>),
    Flag("/instrumentation/nav[1]/in-range", StoreNavFlag<1, &N::inRange>),
    Needle("/instrumentation/nav[1]/heading-needle-deflection-norm", StoreNav<1, &N::needleNorm>),
    Flag("/instrumentation/nav[1]/has-gs", StoreNavFlag<1, &N::hasGlideSlope>),
    Flag("/instrumentation/nav[1]/gs-in-range", StoreNavFlag<1, &N::glideSlopeInRange>),
    Needle("/instrumentation/nav[1]/gs-needle-deflection-norm", StoreNav<1, &N::glideSlopeNorm>),
    StreamField{"/environment/density-slugft3", F, Store<&S::densitySlugFt3>, 0.0, kDensestSlugFt3},
    StreamField{"/vrek/hot-key-count", FieldType::Int, StoreHotKey, kLowestInt, kHighestInt},
    Flag("/sim/freeze/master", StoreFrozen),
    Share("/controls/engines/engine/throttle", Store<&S::throttle>),
    Share("/surface-positions/flap-pos-norm", Store<&S::flaps>),
    StreamField{"/vrek/hand-control-count", FieldType::Int, StoreHandCount, kLowestInt,
                kHighestInt},
};

} // namespace

std::span<const StreamField> StreamFields() {
    return kFields;
}

} // namespace simulator::flightgear

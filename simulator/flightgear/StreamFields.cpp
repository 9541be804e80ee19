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

using S = StreamSample;
using N = NavSample;
constexpr FieldType F = FieldType::Double;
constexpr FieldType B = FieldType::Bool;

const std::array kFields{
    StreamField{"/fdm/jsbsim/simulation/sim-time-sec", F, Store<&S::simTimeSec>},
    StreamField{"/position/latitude-deg", F, Store<&S::latitudeDeg>},
    StreamField{"/position/longitude-deg", F, Store<&S::longitudeDeg>},
    StreamField{"/position/altitude-ft", F, Store<&S::altitudeFt>},
    StreamField{"/position/altitude-agl-ft", F, Store<&S::altitudeAglFt>},
    StreamField{"/orientation/pitch-deg", F, Store<&S::pitchDeg>},
    StreamField{"/orientation/roll-deg", F, Store<&S::rollDeg>},
    StreamField{"/orientation/heading-deg", F, Store<&S::headingTrueDeg>},
    StreamField{"/orientation/heading-magnetic-deg", F, Store<&S::headingMagneticDeg>},
    StreamField{"/orientation/track-magnetic-deg", F, Store<&S::trackMagneticDeg>},
    StreamField{"/velocities/groundspeed-kt", F, Store<&S::groundspeedKt>},
    StreamField{"/velocities/airspeed-kt", F, Store<&S::calibratedAirspeedKt>},
    StreamField{"/fdm/jsbsim/velocities/vtrue-kts", F, Store<&S::trueAirspeedKt>},
    StreamField{"/velocities/vertical-speed-fps", F, Store<&S::verticalSpeedFps>},
    StreamField{"/fdm/jsbsim/accelerations/Nz", F, Store<&S::loadFactor>},
    StreamField{"/gear/gear[0]/wow", B, StoreWow<0>},
    StreamField{"/gear/gear[1]/wow", B, StoreWow<1>},
    StreamField{"/gear/gear[2]/wow", B, StoreWow<2>},
    StreamField{"/instrumentation/nav[0]/nav-loc", B, StoreNavFlag<0, &N::localizer>},
    StreamField{"/instrumentation/nav[0]/in-range", B, StoreNavFlag<0, &N::inRange>},
    StreamField{"/instrumentation/nav[0]/heading-needle-deflection-norm", F,
                StoreNav<0, &N::needleNorm>},
    StreamField{"/instrumentation/nav[0]/has-gs", B, StoreNavFlag<0, &N::hasGlideSlope>},
    StreamField{"/instrumentation/nav[0]/gs-in-range", B, StoreNavFlag<0, &N::glideSlopeInRange>},
    StreamField{"/instrumentation/nav[0]/gs-needle-deflection-norm", F,
                StoreNav<0, &N::glideSlopeNorm>},
    StreamField{"/instrumentation/nav[1]/nav-loc", B, StoreNavFlag<1, &N::localizer>},
    StreamField{"/instrumentation/nav[1]/in-range", B, StoreNavFlag<1, &N::inRange>},
    StreamField{"/instrumentation/nav[1]/heading-needle-deflection-norm", F,
                StoreNav<1, &N::needleNorm>},
    StreamField{"/instrumentation/nav[1]/has-gs", B, StoreNavFlag<1, &N::hasGlideSlope>},
    StreamField{"/instrumentation/nav[1]/gs-in-range", B, StoreNavFlag<1, &N::glideSlopeInRange>},
    StreamField{"/instrumentation/nav[1]/gs-needle-deflection-norm", F,
                StoreNav<1, &N::glideSlopeNorm>},
    StreamField{"/environment/density-slugft3", F, Store<&S::densitySlugFt3>},
    StreamField{"/vrek/hot-key-count", FieldType::Int, StoreHotKey},
};

} // namespace

std::span<const StreamField> StreamFields() {
    return kFields;
}

} // namespace simulator::flightgear

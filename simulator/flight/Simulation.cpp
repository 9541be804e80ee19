#include "simulator/flight/Simulation.h"

#include "simulator/flight/Units.h"

#include <cmath>
#include <utility>

namespace simulator::flight {

namespace {

constexpr double kFrameS = 1.0 / kFramesPerSecond;
constexpr const char* kDefaultMetar = "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992";

} // namespace

Simulation::Simulation(Scenery scenery, std::uint32_t seed, PilotStyle style)
    : scenery_(std::move(scenery)), random_(seed), style_(style), metar_(kDefaultMetar) {
    env_.weather = ParseMetarWeather(metar_);
    if (!scenery_.Thresholds().empty()) {
        const Threshold& first = scenery_.Thresholds().front();
        aircraft_.position = first.position;
        aircraft_.headingDeg = first.trueHeadingDeg;
    }
    local_ = scenery_.Around(aircraft_.position);
    env_.groundElevationFt = GroundElevationFt(local_);
    InitialPosition parked;
    parked.latitudeDeg = aircraft_.position.latitudeDeg;
    parked.longitudeDeg = aircraft_.position.longitudeDeg;
    parked.headingDeg = aircraft_.headingDeg;
    parked.onGround = true;
    Place(parked);
}

void Simulation::SetWeather(std::string_view metar) {
    metar_ = std::string(metar);
    env_.weather = ParseMetarWeather(metar);
}

void Simulation::SetPilotStyle(PilotStyle style) {
    style_ = style;
    hand_ = HoldingControls(aircraft_);
    pilot_.Engage(style, DrawTargets(style, random_), pilot_.Runway(), aircraft_);
}

void Simulation::Place(const InitialPosition& p) {
    Placement placement;
    placement.position = {p.latitudeDeg, p.longitudeDeg};
    local_ = scenery_.Around(placement.position);
    env_.groundElevationFt = GroundElevationFt(local_);
    placement.altitudeFt = p.altitudeFt;
    placement.pitchDeg = -p.pitchDeg;
    placement.bankDeg = -p.bankDeg;
    placement.headingDeg = p.headingDeg;
    placement.onGround = p.onGround;
    placement.indicatedAirspeedKt =
        p.keepAirspeed ? IndicatedAirspeedMps(aircraft_, env_) / kMpsPerKnot : p.airspeedKt;
    aircraft_ = PlacedAircraft(placement, env_);
    hand_ = HoldingControls(aircraft_);
    // Once per placement: a trainer start names its runway, which may not be the nearest.
    const Threshold* runway = RunwayOfStart(local_, aircraft_.position, p.headingDeg);
    if (runway == nullptr) {
        runway = RunwayAhead(local_, aircraft_.position, aircraft_.headingDeg);
    }
    pilot_.Engage(style_, DrawTargets(style_, random_), runway, aircraft_);
    watch_.Reset();
    UpdateVariables();
}

void Simulation::Step() {
    Refresh();
    Controls c = style_ == PilotStyle::Hand ? FlyByHand(hand_, aircraft_, kFrameS)
                                            : pilot_.Fly(aircraft_, env_, kFrameS);
    StepFlight(aircraft_, c, env_, kFrameS);
    ++frames_;
    UpdateVariables();
    FrameSample f;
    f.vars = vars_;
    f.timeMs = ElapsedMs();
    const Threshold* runway = Runway();
    f.centerlineOffsetFt =
        runway != nullptr ? ViewOf(*runway, aircraft_.position).crossM / kMetresPerFoot : 0.0;
    size_t seen = events_.size();
    watch_.Observe(f, events_);
    for (size_t i = seen; i < events_.size() && runway != nullptr; ++i) {
        events_[i].touchdown.airport = runway->airport;
        events_[i].touchdown.runway = runway->record.label;
    }
}

std::int64_t Simulation::ElapsedMs() const {
    return frames_ * 1000 / kFramesPerSecond;
}

std::vector<SimEvent> Simulation::TakeEvents() {
    return std::exchange(events_, {});
}

const Threshold* Simulation::Runway() const {
    return pilot_.Runway() != nullptr ? pilot_.Runway() : ahead_;
}

void Simulation::Refresh() {
    if (NeedsRefresh(local_, aircraft_.position)) {
        local_ = scenery_.Around(aircraft_.position);
        env_.groundElevationFt = GroundElevationFt(local_);
    }
}

void Simulation::UpdateVariables() {
    const AircraftState& s = aircraft_;
    double variation = VariationDeg(local_);
    double track = GroundTrackDeg(s, env_.weather);
    SimVariables& v = vars_;
    v.groundVelocityKt = GroundSpeedMps(s, env_.weather) / kMpsPerKnot;
    v.altAboveGroundFt = HeightAboveGroundFt(s, env_);
    v.pitchDeg = -s.pitchDeg;
    v.bankDeg = -s.bankDeg;
    v.headingTrueDeg = s.headingDeg;
    v.headingMagneticDeg = Wrap360(s.headingDeg - variation);
    v.groundTrackMagneticDeg = Wrap360(track - variation);
    v.groundTrackTrueDeg = track;
    v.variationDeg = variation;
    v.simOnGround = s.onGround ? 1.0 : 0.0;
    v.airspeedIndicatedKt = IndicatedAirspeedMps(s, env_) / kMpsPerKnot;
    v.airspeedTrueKt = s.trueAirspeedMps / kMpsPerKnot;
    v.verticalSpeedFpm = s.verticalSpeedMps / kMpsPerFpm;
    v.latitudeDeg = s.position.latitudeDeg;
    v.longitudeDeg = s.position.longitudeDeg;
    v.altitudeFt = s.altitudeFt;
    ahead_ = RunwayAhead(local_, s.position, s.headingDeg);
    v.navHasLocalizer = ahead_ != nullptr && ahead_->hasIls ? 1.0 : 0.0;
    v.navCdi =
        v.navHasLocalizer != 0.0 ? CdiFromDeviation(ViewOf(*ahead_, s.position).deviationDeg) : 0.0;
}

void Simulation::WriteServed(ServedAircraft& a) const {
    const SimVariables& v = vars_;
    a.latitude = v.latitudeDeg;
    a.longitude = v.longitudeDeg;
    a.altitude = v.altitudeFt;
    a.groundAltitude = v.altitudeFt - v.altAboveGroundFt;
    a.pitch = v.pitchDeg;
    a.bank = v.bankDeg;
    a.headingTrue = v.headingTrueDeg;
    a.magneticVariation = v.variationDeg;
    a.groundTrackTrue = v.groundTrackTrueDeg;
    a.groundVelocity = v.groundVelocityKt;
    a.airspeedIndicated = v.airspeedIndicatedKt;
    a.airspeedTrue = v.airspeedTrueKt;
    a.verticalSpeed = v.verticalSpeedFpm;
    a.simOnGround = v.simOnGround != 0.0;
    a.nav[0].hasLocalizer = v.navHasLocalizer != 0.0;
    a.nav[0].cdi = v.navCdi;
}

} // namespace simulator::flight

#include "simulator/flight/Simulation.h"

#include "simulator/UnitFactors.h"

#include <cmath>
#include <utility>

namespace simulator::flight {

namespace {

constexpr double kFrameS = 1.0 / kFramesPerSecond;
constexpr const char* kDefaultMetar = "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992";

} // namespace

Simulation::Simulation(world::Scenery scenery, std::uint32_t seed, world::PilotStyle style)
    : scenery_(std::move(scenery)), random_(seed), style_(style), metar_(kDefaultMetar) {
    env_.weather = world::ParseMetarWeather(metar_);
    if (!scenery_.Thresholds().empty()) {
        const world::Threshold& first = scenery_.Thresholds().front();
        aircraft_.position = first.position;
        aircraft_.headingDeg = first.trueHeadingDeg;
    }
    local_ = scenery_.Around(aircraft_.position);
    env_.groundElevationFt = world::GroundElevationFt(local_);
    InitialPosition parked;
    parked.latitudeDeg = aircraft_.position.latitudeDeg;
    parked.longitudeDeg = aircraft_.position.longitudeDeg;
    parked.headingDeg = aircraft_.headingDeg;
    parked.onGround = true;
    Place(parked);
}

void Simulation::SetWeather(std::string_view metar) {
    metar_ = std::string(metar);
    env_.weather = world::ParseMetarWeather(metar);
}

void Simulation::SetPilotStyle(world::PilotStyle style) {
    style_ = style;
    hand_ = HoldingControls(aircraft_);
    pilot_.Engage(style, world::DrawTargets(style, random_), pilot_.Runway(), aircraft_);
}

void Simulation::Place(const InitialPosition& p) {
    Placement placement;
    placement.position = {p.latitudeDeg, p.longitudeDeg};
    local_ = scenery_.Around(placement.position);
    env_.groundElevationFt = world::GroundElevationFt(local_);
    placement.altitudeFt = p.altitudeFt;
    placement.pitchDeg = -p.pitchDeg;
    placement.bankDeg = -p.bankDeg;
    placement.headingDeg = p.headingDeg;
    placement.onGround = p.onGround;
    placement.indicatedAirspeedKt =
        p.keepAirspeed ? IndicatedAirspeedMps(aircraft_, env_) / kMpsPerKnot : p.airspeedKt;
    aircraft_ = PlacedAircraft(placement, env_);
    if (style_ == world::PilotStyle::Hand) { // hands off, it flies down the approach
        TrimOnPath(aircraft_, env_, kApproachPathDeg);
    }
    hand_ = HoldingControls(aircraft_);
    // Once per placement: a trainer start names its runway, which may not be the nearest.
    const world::Threshold* runway = world::RunwayOfStart(local_, aircraft_.position, p.headingDeg);
    if (runway == nullptr) {
        runway = world::RunwayAhead(local_, aircraft_.position, aircraft_.headingDeg);
    }
    pilot_.Engage(style_, world::DrawTargets(style_, random_), runway, aircraft_);
    watch_.Reset();
    FindRunwayAhead();
}

void Simulation::Step() {
    Refresh();
    Controls c = style_ == world::PilotStyle::Hand ? FlyByHand(hand_, aircraft_, kFrameS)
                                                   : pilot_.Fly(aircraft_, env_, kFrameS);
    StepFlight(aircraft_, c, env_, kFrameS);
    ++frames_;
    FindRunwayAhead();
    FrameSample f;
    WriteServed(f.aircraft);
    f.timeMs = ElapsedMs();
    const world::Threshold* runway = Runway();
    f.centerlineOffsetFt =
        runway != nullptr ? world::OffsetOf(*runway, aircraft_.position).crossM / kMetresPerFoot
                          : 0.0;
    size_t seen = events_.size();
    watch_.Observe(f, events_);
    const world::Threshold* under =
        events_.size() > seen ? world::RunwayUnder(local_, aircraft_.position, aircraft_.headingDeg)
                              : nullptr;
    for (size_t i = seen; i < events_.size(); ++i) {
        if (under != nullptr) {
            events_[i].touchdown.airport = under->airport.Text();
            events_[i].touchdown.runway = under->Label();
        }
        if (runway != nullptr) {
            events_[i].touchdown.pastThresholdFt =
                world::OffsetOf(*runway, aircraft_.position).alongM / kMetresPerFoot;
        }
    }
}

std::int64_t Simulation::ElapsedMs() const {
    return frames_ * 1000 / kFramesPerSecond;
}

std::vector<SimEvent> Simulation::TakeEvents() {
    return std::exchange(events_, {});
}

const world::Threshold* Simulation::Runway() const {
    return pilot_.Runway() != nullptr ? pilot_.Runway() : ahead_;
}

void Simulation::Refresh() {
    if (world::NeedsRefresh(local_, aircraft_.position)) {
        local_ = scenery_.Around(aircraft_.position);
        env_.groundElevationFt = world::GroundElevationFt(local_);
    }
}

void Simulation::FindRunwayAhead() {
    ahead_ = world::RunwayAhead(local_, aircraft_.position, aircraft_.headingDeg);
}

void Simulation::WriteServed(ServedAircraft& a) const {
    const AircraftState& s = aircraft_;
    a.latitude = s.position.latitudeDeg;
    a.longitude = s.position.longitudeDeg;
    a.altitude = s.altitudeFt;
    a.groundAltitude = env_.groundElevationFt;
    a.pitch = -s.pitchDeg;
    a.bank = -s.bankDeg;
    a.headingTrue = s.headingDeg;
    a.magneticVariation = world::VariationDeg(local_);
    a.groundTrackTrue = GroundTrackDeg(s, env_.weather);
    a.groundVelocity = GroundSpeedMps(s, env_.weather) / kMpsPerKnot;
    a.airspeedIndicated = IndicatedAirspeedMps(s, env_) / kMpsPerKnot;
    a.airspeedTrue = s.trueAirspeedMps / kMpsPerKnot;
    a.verticalSpeed = s.verticalSpeedMps / kMpsPerFpm;
    a.gForce = s.loadFactor;
    a.clockSeconds = static_cast<double>(frames_) / kFramesPerSecond;
    a.simOnGround = s.onGround;
    a.nav[0].hasLocalizer = ahead_ != nullptr && ahead_->HasIls();
    a.nav[0].cdi = a.nav[0].hasLocalizer
                       ? world::CdiFromDeviation(world::OffsetOf(*ahead_, s.position).deviationDeg)
                       : 0.0;
}

} // namespace simulator::flight

#include "simulator/SourceFrame.h"

#include <optional>

namespace simulator {

SourceFrame::SourceFrame(server::SimWorld& world, AircraftSource& source, EventLog& log)
    : world_(world), source_(source), state_(log, source) {
    world_.clockMs = source_.ClockMs();
}

bool SourceFrame::Advance() {
    HandOver();
    bool moved = source_.Advance(world_.aircraft, state_.Hold());
    world_.clockMs = source_.ClockMs();
    state_.AfterFrame(world_.clockMs, world_.aircraft, source_);
    return moved && !state_.Hold();
}

void SourceFrame::HandOver() {
    if (world_.placements != placements_) {
        placements_ = world_.placements;
        source_.Place(ToPlacement(world_.placement));
        state_.NewFlight();
    }
    if (world_.weather.metar != metar_) {
        metar_ = world_.weather.metar;
        source_.SetMetar(metar_);
    }
    for (const server::TextShown& t : world_.texts) {
        state_.ShowText(t.text, t.seconds);
        source_.ShowText(t.text, t.seconds);
    }
    world_.texts.clear();
}

WrittenPlacement ToPlacement(const server::InitPosition& p) {
    WrittenPlacement i;
    i.latitudeDeg = p.Latitude;
    i.longitudeDeg = p.Longitude;
    i.altitudeFt = p.Altitude;
    i.pitchDeg = p.Pitch;
    i.bankDeg = p.Bank;
    i.headingDeg = p.Heading;
    i.onGround = p.OnGround != 0;
    std::optional<double> knots = server::PlacedAirspeed(p);
    i.keepAirspeed = !knots;
    i.airspeedKt = knots.value_or(0.0);
    return i;
}

} // namespace simulator

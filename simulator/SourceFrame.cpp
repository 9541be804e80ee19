#include "simulator/SourceFrame.h"

#include <optional>

namespace simulator {

SourceFrame::SourceFrame(server::SimWorld& world, AircraftSource& source)
    : world_(world), source_(source) {
    world_.clockMs = source_.ClockMs();
}

bool SourceFrame::Advance() {
    HandOver();
    bool serve = source_.Advance(world_.aircraft);
    world_.clockMs = source_.ClockMs();
    return serve;
}

void SourceFrame::HandOver() {
    if (world_.placements != placements_) {
        placements_ = world_.placements;
        source_.Place(ToPlacement(world_.placement));
    }
    if (world_.weather.metar != metar_) {
        metar_ = world_.weather.metar;
        source_.SetMetar(metar_);
    }
    for (const server::TextShown& t : world_.texts) {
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

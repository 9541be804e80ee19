#include "simulator/flight/TouchdownWatch.h"

#include <cmath>

namespace simulator::flight {

namespace {

constexpr double kFeetPerKnotMs = 6076.12 / 3600000.0;

TouchdownTruth TruthAt(const FrameSample& airborne, const FrameSample& contact) {
    TouchdownTruth t;
    const ServedAircraft& a = airborne.aircraft;
    t.verticalSpeedFpm = -a.verticalSpeed;
    t.airspeedKt = a.airspeedIndicated;
    t.pitchDeg = -a.pitch;
    t.bankDeg = a.bank;
    t.headingDeg = MagneticHeading(a);
    t.trackDeg = MagneticTrack(a);
    t.centerlineOffsetFt = contact.centerlineOffsetFt;
    t.gForce = contact.aircraft.gForce;
    t.cdi = contact.aircraft.nav[0].cdi;
    return t;
}

} // namespace

void TouchdownWatch::Observe(const FrameSample& f, std::vector<SimEvent>& events) {
    bool onGround = f.aircraft.simOnGround;
    double agl = std::trunc(HeightAboveGround(f.aircraft));
    if (!onGround) {
        if (agl > 300.0) {
            flareStart_.reset(); // a new approach
        }
        if (!flareStart_ && agl <= 50.0) {
            flareStart_ = Mark{f.timeMs, f.aircraft.groundVelocity};
        }
        lastAirborne_ = f;
        rolling_ = false;
    } else if (!onGround_ && lastAirborne_) {
        SimEvent e;
        e.touchdown = TruthAt(*lastAirborne_, f);
        if (flareStart_) {
            double ms = static_cast<double>(f.timeMs - flareStart_->timeMs);
            double averageKt = (flareStart_->groundSpeedKt + f.aircraft.groundVelocity) / 2.0;
            e.touchdown.flareMs = ms;
            e.touchdown.flareDistanceFt = averageKt * kFeetPerKnotMs * ms;
        }
        events.push_back(e);
        rolling_ = true;
    } else if (rolling_ && f.aircraft.groundVelocity < 1.0) {
        events.push_back(SimEvent{SimEvent::Kind::Stopped, {}});
        rolling_ = false;
    }
    onGround_ = onGround;
}

} // namespace simulator::flight

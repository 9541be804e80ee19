#include "simulator/flight/TouchdownWatch.h"

#include <cmath>

namespace simulator::flight {

namespace {

constexpr double kFeetPerKnotMs = 6076.12 / 3600000.0;

TouchdownTruth TruthAt(const FrameSample& airborne, const FrameSample& contact) {
    TouchdownTruth t;
    const SimVariables& v = airborne.vars;
    t.verticalSpeedFpm = -v.verticalSpeedFpm;
    t.airspeedKt = v.airspeedIndicatedKt;
    t.pitchDeg = -v.pitchDeg;
    t.bankDeg = v.bankDeg;
    t.headingDeg = v.headingMagneticDeg;
    t.trackDeg = v.groundTrackMagneticDeg;
    t.centerlineOffsetFt = contact.centerlineOffsetFt;
    t.cdi = contact.vars.navCdi;
    return t;
}

} // namespace

void TouchdownWatch::Observe(const FrameSample& f, std::vector<SimEvent>& events) {
    bool onGround = f.vars.simOnGround != 0.0;
    double agl = std::trunc(f.vars.altAboveGroundFt);
    if (!onGround) {
        if (agl > 300.0) {
            flareStart_.reset(); // a new approach
        }
        if (!flareStart_ && agl <= 50.0) {
            flareStart_ = Mark{f.timeMs, f.vars.groundVelocityKt};
        }
        lastAirborne_ = f;
        rolling_ = false;
    } else if (!onGround_ && lastAirborne_) {
        SimEvent e;
        e.touchdown = TruthAt(*lastAirborne_, f);
        if (flareStart_) {
            double ms = static_cast<double>(f.timeMs - flareStart_->timeMs);
            double averageKt = (flareStart_->groundSpeedKt + f.vars.groundVelocityKt) / 2.0;
            e.touchdown.flareMs = ms;
            e.touchdown.flareDistanceFt = averageKt * kFeetPerKnotMs * ms;
        }
        events.push_back(e);
        rolling_ = true;
    } else if (rolling_ && f.vars.groundVelocityKt < 1.0) {
        events.push_back(SimEvent{SimEvent::Kind::Stopped, {}});
        rolling_ = false;
    }
    onGround_ = onGround;
}

} // namespace simulator::flight

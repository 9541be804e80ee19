// A small model of a light single's flight down the runway's centre line, for the FlightGear
// pilot's flare and touchdown: lift and drag of a wing with its flaps down (with ground effect),
// a propeller's thrust, the elevator's pitch with its stability and damping, and a nose and two
// main wheels that touch, roll and lift off. Not the c172p, but a wing that sinks faster the
// slower it flies nose-high at idle, and floats on with power.
#pragma once

#include "simulator/flightgear/Pilot.h"
#include "simulator/flightgear/StreamSample.h"
#include "simulator/world/Scenery.h"

namespace fgtest {

struct LightSingle {
    double alongM = -1500.0; // from the threshold along the runway
    double heightFt = 0.0;   // of the centre of gravity above the runway
    double speedFps = 0.0;   // along the flight path
    double pathDeg = 0.0;    // the flight path, up positive
    double pitchDeg = 0.0;
    double pitchRateDegS = 0.0;
    double timeS = 0.0;

    // On the glide path at `alongM`, at the approach's speed and attitude.
    static LightSingle OnApproach(double alongM, double speedKt);
    void Step(const simulator::flightgear::PilotControls& c, double dt);
    simulator::flightgear::StreamSample Sample(const simulator::world::Threshold& runway) const;
    double MainWheelFt() const;
    double NoseWheelFt() const;
    double VerticalSpeedFps() const;
};

} // namespace fgtest

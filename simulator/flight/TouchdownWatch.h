// The truth about each landing, taken from the very samples the simulator serves and in the
// trainer's sense (descent positive, pitch nose up positive): the last airborne sample before
// the wheels touch, and the flare from the first sample at or below 50 ft to the first on the
// ground.
#pragma once

#include "simulator/ServedAircraft.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace simulator::flight {

struct TouchdownTruth {
    double verticalSpeedFpm = 0.0; // descent positive
    double airspeedKt = 0.0;
    double pitchDeg = 0.0; // nose up positive
    double bankDeg = 0.0;  // as PLANE BANK DEGREES
    double headingDeg = 0.0;
    double trackDeg = 0.0;
    double centerlineOffsetFt = 0.0; // right of the centre line positive
    double pastThresholdFt = 0.0;    // where the wheels met the runway landed on
    double gForce = 0.0;             // on the first frame on the wheels, the gear's hardest push
    double cdi = 0.0;
    double flareDistanceFt = -1.0; // -1 without a 50-ft sample
    double flareMs = -1.0;
    std::string airport; // the runway end landed on; empty off any runway
    std::string runway;  // its label in the trainer's runway list
};

struct SimEvent {
    enum class Kind { Touchdown, Stopped };
    Kind kind = Kind::Touchdown;
    TouchdownTruth touchdown;
};

// One served frame: the served record, the simulator's clock, and where the aircraft is across
// the centre line of the runway ahead.
struct FrameSample {
    ServedAircraft aircraft;
    std::int64_t timeMs = 0;
    double centerlineOffsetFt = 0.0;
};

class TouchdownWatch {
public:
    void Observe(const FrameSample& f, std::vector<SimEvent>& events);
    // Forgets the flight so far: the aircraft was placed somewhere else.
    void Reset() { *this = TouchdownWatch{}; }

private:
    struct Mark {
        std::int64_t timeMs = 0;
        double groundSpeedKt = 0.0;
    };

    std::optional<FrameSample> lastAirborne_;
    std::optional<Mark> flareStart_;
    bool onGround_ = false;
    bool rolling_ = false;
};

} // namespace simulator::flight

// One frame of the aircraft source against the clients' shared world: what the clients wrote
// since the last frame (a placement, the weather, texts) goes to the source, the source moves
// the served aircraft a frame on, and the world's clock follows the source's.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/server/SimWorld.h"

#include <cstdint>
#include <string>

namespace simulator {

class SourceFrame {
public:
    SourceFrame(server::SimWorld& world, AircraftSource& source);

    // True when the frame is to be served (the source is neither paused nor stalled).
    bool Advance();

private:
    void HandOver();

    server::SimWorld& world_;
    AircraftSource& source_;
    std::uint64_t placements_ = 0;
    std::string metar_;
};

// A placement record as the source takes it, the airspeed resolved.
WrittenPlacement ToPlacement(const server::InitPosition& p);

} // namespace simulator

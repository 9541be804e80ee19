// One frame of the aircraft source against the clients' shared world: what the clients wrote
// since the last frame (a placement, the weather, texts) goes to the source and to the frame
// state, the source moves the served aircraft a frame on (held or not), and the world's clock
// and the frame state follow the source's.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/FrameState.h"
#include "simulator/server/SimWorld.h"

#include <cstdint>
#include <string>

namespace simulator {

class SourceFrame {
public:
    SourceFrame(server::SimWorld& world, AircraftSource& source, EventLog& log);

    // True when the frame is to be served (the source is neither held nor stalled).
    bool Advance();
    // After the frames that were ready: whether the source has stalled.
    void NoteStall() { state_.SetStalled(source_.Stalled()); }

    FrameState& State() { return state_; }

private:
    void HandOver();

    server::SimWorld& world_;
    AircraftSource& source_;
    std::uint64_t placements_ = 0;
    std::string metar_;
    FrameState state_;
};

// A placement record as the source takes it, the airspeed resolved.
WrittenPlacement ToPlacement(const server::InitPosition& p);

} // namespace simulator

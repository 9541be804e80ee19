// One running data request of a client and its schedule in frames: origin periods before the
// first send, interval periods between sends, and at most `limit` sends (0: no limit).
#pragma once

#include <cstdint>
#include <vector>

namespace simulator::server {

struct DataRequest {
    std::uint32_t requestId = 0;
    std::uint32_t defineId = 0;
    std::uint32_t objectId = 0;
    std::uint32_t period = 0;
    std::uint32_t flags = 0;
    std::uint32_t origin = 0;
    std::uint32_t interval = 0;
    std::uint32_t limit = 0;
    std::uint64_t countdown = 0; // frames left before the next send
    std::uint32_t sent = 0;
    std::vector<std::uint8_t> lastBlock; // the values last sent, for the "changed" flag
};

// Sets the schedule of a request just issued; its first frame is the next one.
void ScheduleRequest(DataRequest& r);

// Advances the request by one frame; true when it is due to send in this frame.
bool RequestDue(DataRequest& r);

// True once a request has sent all it will send.
bool RequestFinished(const DataRequest& r);

} // namespace simulator::server

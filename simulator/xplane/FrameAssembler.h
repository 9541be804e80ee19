// X-Plane sends every subscribed dataref once a frame, in one RREF reply or, when they do not
// fit, in several. A frame is whole once every subscription has its value since the last one;
// then exactly one frame is served, so a frame split over packets is neither served twice nor
// served half new.
#pragma once

#include "simulator/xplane/Datarefs.h"
#include "simulator/xplane/Packets.h"

#include <cstdint>
#include <vector>

namespace simulator::xplane {

class FrameAssembler {
public:
    FrameAssembler();

    // The frames one reply completed (none, or one; more only when a reply carries two values
    // of one dataref, which X-Plane does not send). Values of an index not subscribed are
    // counted in `Foreign` and otherwise ignored.
    std::vector<XPlaneFrame> Take(const std::vector<RrefValue>& values);
    std::uint64_t Foreign() const { return foreign_; }

private:
    std::size_t count_ = 0; // before fields_, which sets it
    const DatarefField* fields_ = nullptr;
    XPlaneFrame frame_;
    std::vector<bool> seen_;
    std::size_t seenCount_ = 0;
    std::uint64_t foreign_ = 0;
};

} // namespace simulator::xplane

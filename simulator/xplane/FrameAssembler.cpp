/*
 * Gathers values from successive replies into one running frame and hands out a copy each time
 * every subscription has been heard since the last copy.
 */
#include "simulator/xplane/FrameAssembler.h"

#include <algorithm>

namespace simulator::xplane {

FrameAssembler::FrameAssembler() : fields_(Datarefs(count_)), seen_(count_, false) {}

std::vector<XPlaneFrame> FrameAssembler::Take(const std::vector<RrefValue>& values) {
    std::vector<XPlaneFrame> frames;
    for (const RrefValue& v : values) {
        if (v.index < 0 || static_cast<std::size_t>(v.index) >= count_) {
            ++foreign_;
            continue;
        }
        auto i = static_cast<std::size_t>(v.index);
        fields_[i].store(frame_, v.value);
        if (!seen_[i]) {
            seen_[i] = true;
            ++seenCount_;
        }
        // Only the marks are cleared: each subscription must be heard again before its old value
        // can leave in another frame.
        if (seenCount_ == count_) {
            frames.push_back(frame_);
            std::fill(seen_.begin(), seen_.end(), false);
            seenCount_ = 0;
        }
    }
    return frames;
}

} // namespace simulator::xplane

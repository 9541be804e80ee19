// The block of a raw read() of the runway file beside the lookup: of the lookup's size and
// alignment, so that the read costs what the lookup's own reads cost.
#pragma once

#include "approach/Approach.h"

#include <cstdlib>

namespace vrekbench {

class ReadBlock {
public:
    ReadBlock()
        : data_(static_cast<char*>(std::aligned_alloc(kRunwayBlockAlignment, kRunwayReadBlock))) {}
    ~ReadBlock() { std::free(data_); }
    ReadBlock(const ReadBlock&) = delete;
    ReadBlock& operator=(const ReadBlock&) = delete;

    char* Data() const { return data_; }

private:
    char* data_;
};

} // namespace vrekbench

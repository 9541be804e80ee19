#include "simulator/world/SceneryTexts.h"

#include "approach/RunwayLineReader.h"

#include <cstring>

namespace simulator::world {

namespace {

// Large enough that the blocks of a world file are few, small enough that the last one's
// unused part does not count.
constexpr std::size_t kBlockBytes = std::size_t{256} << 10;
static_assert(kBlockBytes >= 2 * kRunwayLineSize, "both texts of any line fit one block");

// A missing column is an empty view that may point nowhere, which memcpy must not be given.
char* Put(char* at, std::string_view text) {
    if (!text.empty()) {
        std::memcpy(at, text.data(), text.size());
    }
    at[text.size()] = '\0';
    return at + text.size() + 1;
}

} // namespace

const char* SceneryTexts::Add(std::string_view label, std::string_view ilsFrequency) {
    const std::size_t bytes = label.size() + ilsFrequency.size() + 2;
    if (blocks_.empty() || used_ + bytes > kBlockBytes) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    Put(Put(at, label), ilsFrequency);
    used_ += bytes;
    return at;
}

void SceneryTexts::Absorb(SceneryTexts&& other) {
    // The blocks go before this one's, so that texts still to come fill this one's last block.
    blocks_.insert(blocks_.begin(), std::make_move_iterator(other.blocks_.begin()),
                   std::make_move_iterator(other.blocks_.end()));
    if (blocks_.size() == other.blocks_.size()) {
        used_ = other.used_;
    }
    other.blocks_.clear();
}

} // namespace simulator::world

// The texts of every runway end of a scenery (label and ILS frequency, each terminated), kept
// in large blocks that never move, so that a runway end holds one pointer instead of two
// strings of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace simulator::world {

class SceneryTexts {
public:
    // Stores the two texts one after the other and returns where the first begins; neither
    // holds a terminator of its own, since both come from one terminated line.
    const char* Add(std::string_view label, std::string_view ilsFrequency);
    // Takes over the texts of `other`, which stay where they are.
    void Absorb(SceneryTexts&& other);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0; // in the last block
};

} // namespace simulator::world

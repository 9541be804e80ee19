// Each runway end's length: the distance to the opposite end of the same runway, found among
// the ends of its own airport that face the other way, or a typical length without one.
#pragma once

#include "simulator/world/Scenery.h"

#include <vector>

namespace simulator::world {

// Sets `lengthM` of every end; false, part done, once `stop` says to give up.
bool PairRunwayEnds(std::vector<Threshold>& ends, const StopCheck& stop);

} // namespace simulator::world

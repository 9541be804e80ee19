// Each runway end's length: the distance to the opposite end of the same runway, found among
// the ends of its own airport that face the other way, or a typical length without one.
#pragma once

#include "simulator/world/Scenery.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace simulator::world {

// Ends of one airport that lie next to each other in the file.
struct EndRun {
    std::uint32_t first;
    std::uint32_t count;
};

// The runs of `ends` in the order of their codes, those of one code in file order: the runs of
// one airport lie next to each other. Sorting the runs instead of the ends keeps a world file's
// sort small.
std::vector<EndRun> RunsByAirport(const std::vector<Threshold>& ends);

// The end of the runs of the airport whose first run is `from`.
const EndRun* EndOfAirport(const std::vector<Threshold>& ends, const EndRun* from,
                           const EndRun* end);

// Sets `lengthM` of every end, given its runs as RunsByAirport gives them, the airports shared
// out among `threads` threads (this one and more), only this one asking `stop`; false, part
// done, once `stop` says to give up.
bool PairRunwayEnds(std::vector<Threshold>& ends, const std::vector<EndRun>& runs,
                    const StopCheck& stop, std::size_t threads);

} // namespace simulator::world

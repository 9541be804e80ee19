// The simulator's one frame rate: visual frames a second of simulated time.
#pragma once

namespace simulator {

constexpr int kFramesPerSecond = 60;

} // namespace simulator

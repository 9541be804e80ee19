// The one source of variation between approaches: the same seed gives the same flights on every
// machine, since the numbers are drawn from the generator's raw output.
#pragma once

#include <cstdint>
#include <random>

namespace simulator::world {

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [lo, hi).
    double Between(double lo, double hi) {
        double unit = static_cast<double>(engine_() >> 8) / 16777216.0;
        return lo + (hi - lo) * unit;
    }
    // -1 or +1.
    double Sign() { return (engine_() & 1u) != 0 ? 1.0 : -1.0; }

private:
    std::mt19937 engine_;
};

} // namespace simulator::world

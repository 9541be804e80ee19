// The keys that fly vrek-sim by hand, the pause key, and the legend that names them. Keys with
// Ctrl or Alt are left alone, so Ctrl+Shift+A stays the hot key.
#pragma once

#include "simulator/HandInput.h"

#include <QKeyEvent>
#include <QString>
#include <optional>

namespace simulator::window {

struct HandKey {
    std::optional<HandInput> control;
    bool pause = false;
};

constexpr double kElevatorStep = 0.02;
constexpr double kAileronStep = 0.05;
constexpr double kThrottleStep = 0.05;

// What a key pressed (or, for the brakes, released) in the window does; nothing for a key that
// flies nothing.
std::optional<HandKey> HandKeyFor(const QKeyEvent& event);

// The keys, as the window's legend shows them.
QString HandLegendText();

} // namespace simulator::window

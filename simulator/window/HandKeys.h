// The keys that fly vrek-sim by hand, the take-over and pause keys, and the legend that names
// those that work for the source flown. Keys with Ctrl or Alt are left alone, so Ctrl+Shift+A
// stays the hot key.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/HandInput.h"

#include <QKeyEvent>
#include <QString>
#include <optional>

namespace simulator::window {

struct HandKey {
    std::optional<HandInput> control;
    bool pause = false;
    bool takeOver = false;
};

constexpr double kElevatorStep = 0.02;
constexpr double kAileronStep = 0.05;
constexpr double kThrottleStep = 0.05;

// What a key pressed (or, for the brakes, released) in the window does; nothing for a key that
// flies nothing.
std::optional<HandKey> HandKeyFor(const QKeyEvent& event);

// The keys that work now, as the window's legend shows them.
QString HandLegendText(const SourceView& view);

} // namespace simulator::window

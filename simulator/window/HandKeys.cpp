#include "simulator/window/HandKeys.h"

namespace simulator::window {

namespace {

HandKey Step(HandAxis axis, double by) {
    return HandKey{HandInput{axis, by, true}, false};
}

HandKey To(HandAxis axis, double value) {
    return HandKey{HandInput{axis, value, false}, false};
}

// The keys that work on the keypad and off it alike: arrows and the keypad's digits.
std::optional<HandKey> StickKey(int key, bool keypad) {
    switch (key) {
    case Qt::Key_Up:
        return Step(HandAxis::Elevator, -kElevatorStep);
    case Qt::Key_Down:
        return Step(HandAxis::Elevator, kElevatorStep);
    case Qt::Key_Left:
        return Step(HandAxis::Aileron, -kAileronStep);
    case Qt::Key_Right:
        return Step(HandAxis::Aileron, kAileronStep);
    case Qt::Key_Clear:
        return To(HandAxis::Aileron, 0.0);
    default:
        break;
    }
    if (!keypad) {
        return std::nullopt;
    }
    switch (key) {
    case Qt::Key_8:
        return StickKey(Qt::Key_Up, false);
    case Qt::Key_2:
        return StickKey(Qt::Key_Down, false);
    case Qt::Key_4:
        return StickKey(Qt::Key_Left, false);
    case Qt::Key_6:
        return StickKey(Qt::Key_Right, false);
    case Qt::Key_5:
        return StickKey(Qt::Key_Clear, false);
    default:
        return std::nullopt;
    }
}

std::optional<HandKey> LeverKey(int key) {
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Step(HandAxis::Throttle, kThrottleStep);
    case Qt::Key_PageDown:
    case Qt::Key_Minus:
        return Step(HandAxis::Throttle, -kThrottleStep);
    case Qt::Key_BracketRight:
    case Qt::Key_F7:
        return Step(HandAxis::Flaps, 1.0);
    case Qt::Key_BracketLeft:
    case Qt::Key_F6:
        return Step(HandAxis::Flaps, -1.0);
    case Qt::Key_P:
        return HandKey{std::nullopt, true};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<HandKey> HandKeyFor(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return std::nullopt;
    }
    const int key = event.key();
    if (key == Qt::Key_B || key == Qt::Key_Period) { // held: the brakes are on while it is down
        if (event.isAutoRepeat()) {
            return std::nullopt;
        }
        return To(HandAxis::Brakes, event.type() == QEvent::KeyPress ? 1.0 : 0.0);
    }
    if (event.type() != QEvent::KeyPress) {
        return std::nullopt;
    }
    if (auto stick = StickKey(key, (event.modifiers() & Qt::KeypadModifier) != 0)) {
        return stick;
    }
    return LeverKey(key);
}

QString HandLegendText() {
    return "Fly by hand (--pilot hand): \u2191 \u2193 nose down / up   \u2190 \u2192 ailerons, "
           "keypad 5 centres   PgUp PgDn or + \u2212 power   [ ] or F6 F7 flaps up / down   "
           "B (held) brakes   P pause   Ctrl+Shift+A hot key";
}

} // namespace simulator::window

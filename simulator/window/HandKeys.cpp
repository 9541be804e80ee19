/*
 * Turns a key event into at most one control move or command, and writes the legend for those
 * keys. HandKeyFor sifts events in a fixed order: modifiers first, then the brake keys, which need
 * press and release alike, then other releases and repeated toggles. What is left goes to StickKey
 * and, if that finds nothing, to LeverKey. An empty result means the event is not a flying key.
 */
#include "simulator/window/HandKeys.h"

#include <QStringList>

namespace simulator::window {

namespace {

// The flag true marks the value as a change from where the control stands; To sends the position
// itself.
HandKey Step(HandAxis axis, double by) {
    return HandKey{HandInput{axis, by, true}};
}

HandKey To(HandAxis axis, double value) {
    return HandKey{HandInput{axis, value, false}};
}

// The keys that work on the keypad and off it alike: arrows and the keypad's digits.
std::optional<HandKey> StickKey(int key, bool keypad) {
    switch (key) {
    // Negative elevator is nose down, so Up pushes the stick forward.
    case Qt::Key_Up:
        return Step(HandAxis::Elevator, -kElevatorStep);
    case Qt::Key_Down:
        return Step(HandAxis::Elevator, kElevatorStep);
    case Qt::Key_Left:
        return Step(HandAxis::Aileron, -kAileronStep);
    case Qt::Key_Right:
        return Step(HandAxis::Aileron, kAileronStep);
    // Keypad 5 can arrive as this key when Num Lock is off.
    case Qt::Key_Clear:
        return To(HandAxis::Aileron, 0.0);
    default:
        break;
    }
    // Digits above the letters have the same key codes as the keypad's, so without this test a
    // plain 8 would move the elevator.
    if (!keypad) {
        return std::nullopt;
    }
    // Each digit is looked up again as its arrow, so both give the same step; the arrow matches in
    // the first switch, which ends the recursion.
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
    // On many layouts plus is Shift and equals, so this lets the key work without Shift.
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
    case Qt::Key_H:
        return HandKey{std::nullopt, false, true};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<HandKey> HandKeyFor(const QKeyEvent& event) {
    // Shift and the keypad flag are not in the mask, as plus and the keypad digits may carry them.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return std::nullopt;
    }
    const int key = event.key();
    if (key == Qt::Key_B || key == Qt::Key_Period) { // held: the brakes are on while it is down
        // A repeat can come as release and press pairs, which would flick the brakes off and on
        // while the key is held.
        if (event.isAutoRepeat()) {
            return std::nullopt;
        }
        return To(HandAxis::Brakes, event.type() == QEvent::KeyPress ? 1.0 : 0.0);
    }
    // This must follow the brake keys, which need their release; for the others a release would
    // step the control a second time.
    if (event.type() != QEvent::KeyPress) {
        return std::nullopt;
    }
    if ((key == Qt::Key_P || key == Qt::Key_H) && event.isAutoRepeat()) {
        return std::nullopt; // held down, each still toggles once
    }
    if (auto stick = StickKey(key, (event.modifiers() & Qt::KeypadModifier) != 0)) {
        return stick;
    }
    return LeverKey(key);
}

QString HandLegendText(const SourceView& view) {
    QStringList keys;
    if (view.byHand) {
        keys << "Fly by hand: Up Down nose down / up   Left Right ailerons, keypad 5 centres   "
                "PgUp PgDn or + - power   [ ] or F6 F7 flaps up / down   B (held) brakes";
    }
    const QString simulator = QString::fromStdString(view.ownControls);
    switch (view.handOver) {
    case HandOver::ToHand:
        keys << (simulator.isEmpty()
                     ? QString("H take over from the pilot")
                     : "H take over from the pilot, at " + simulator + "'s controls");
        break;
    case HandOver::ToPilot:
        keys << "H hand back to the pilot";
        break;
    case HandOver::None:
        if (!simulator.isEmpty()) {
            keys << "Fly at " + simulator + "'s own controls";
        }
        break;
    }
    keys << (simulator.isEmpty() ? QString("P pause")
                                 : "P pause the trainer's feed (" + simulator + " flies on)");
    keys << "Ctrl+Shift+A hot key";
    return keys.join("   ");
}

} // namespace simulator::window

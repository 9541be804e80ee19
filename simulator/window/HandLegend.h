// The strip under the views that tells how to fly: the keys that work for the source flown, the
// joystick in use for vrek-sim's own flight model, and "PAUSED" while the simulator is paused.
#pragma once

#include "simulator/AircraftSource.h"

#include <QLabel>
#include <QWidget>

namespace simulator::window {

class CHandLegend : public QWidget {
public:
    explicit CHandLegend(QWidget* parent = nullptr);
    void Show(const SourceView& view, const QString& joystickName);
    QString Text() const { return keys_->text(); }
    QString State() const { return state_->text(); }

private:
    QLabel* state_;
    QLabel* keys_;
};

} // namespace simulator::window

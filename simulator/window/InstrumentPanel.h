// The instruments as numbers: airspeed, ground speed, altitude, height above ground, vertical
// speed, heading, track, pitch and bank, thrust and flaps, the hand controls' positions, with
// the pilot's style and phase.
#pragma once

#include "simulator/AircraftSource.h"

#include <QLabel>
#include <QWidget>
#include <map>

namespace simulator::window {

class CInstrumentPanel : public QWidget {
public:
    explicit CInstrumentPanel(QWidget* parent = nullptr);
    void Show(const SourceView& view);
    // The text an instrument shows now, by its caption ("IAS", "VS", ...).
    QString Reading(const QString& caption) const;

private:
    void ShowControls(const SourceView& view);

    std::map<QString, QLabel*> values_;
};

} // namespace simulator::window

/*
 * Builds a row for each caption once, then rewrites the values from each view. The captions are
 * the keys of values_: Show and ShowControls look them up with at(), which throws on an unknown
 * caption, while Reading answers one with an empty string. Show fills the flight readings, leaves
 * thrust, flaps and hand controls to ShowControls, and ends with the pilot line.
 */
#include "simulator/window/InstrumentPanel.h"

#include "simulator/HandInput.h"

#include <QFont>
#include <QGridLayout>
#include <cmath>

namespace simulator::window {

namespace {

// The order here is the order of the rows. Each caption is also a lookup key, so a change of
// spelling must be made in the matching set call too.
const char* const kCaptions[] = {"IAS",      "GS",      "ALT",      "AGL",    "VS",     "HDG",
                                 "TRK",      "PITCH",   "BANK",     "GEAR",   "THRUST", "FLAPS",
                                 "ELEVATOR", "AILERON", "THROTTLE", "BRAKES", "PILOT"};

} // namespace

CInstrumentPanel::CInstrumentPanel(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    QFont big = font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    int row = 0;
    for (const char* caption : kCaptions) {
        auto* name = new QLabel(caption, this);
        auto* value = new QLabel("-", this);
        name->setTextFormat(Qt::PlainText);
        value->setTextFormat(Qt::PlainText); // a source names its own pilot and phase
        value->setFont(big);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The panel keeps its width whatever a value says, so the views beside it keep theirs;
        // a long value wraps.
        value->setFixedWidth(220);
        value->setWordWrap(true);
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row, 1);
        // The map only points at the labels; the panel owns them as their Qt parent.
        values_[caption] = value;
        ++row;
    }
    // After the loop `row` is the first unused row; it takes the spare height, so the instruments
    // stay packed at the top.
    grid->setRowStretch(row, 1);
}

void CInstrumentPanel::Show(const SourceView& view) {
    // Pitch and bank are positive nose down and left wing down here, so a pitch of -2.5 reads "2.5
    // up" and a bank of 3 reads "3.0 left". Heading and track are padded to three digits: 7 reads
    // "007".
    const ServedAircraft& a = view.aircraft;
    auto set = [this](const char* caption, const QString& text) {
        values_.at(caption)->setText(text);
    };
    set("IAS", QString("%1 kt").arg(a.airspeedIndicated, 0, 'f', 0));
    set("GS", QString("%1 kt").arg(a.groundVelocity, 0, 'f', 0));
    set("ALT", QString("%1 ft").arg(a.altitude, 0, 'f', 0));
    set("AGL", QString("%1 ft").arg(HeightAboveGround(a), 0, 'f', 0));
    set("VS", QString("%1 ft/min").arg(a.verticalSpeed, 0, 'f', 0));
    set("HDG", QString("%1").arg(MagneticHeading(a), 3, 'f', 0, '0'));
    set("TRK", QString("%1").arg(MagneticTrack(a), 3, 'f', 0, '0'));
    // Shown the way a pilot reads an attitude indicator: nose up and right wing down positive.
    set("PITCH",
        QString("%1 %2").arg(std::fabs(a.pitch), 0, 'f', 1).arg(a.pitch <= 0 ? "up" : "down"));
    set("BANK",
        QString("%1 %2").arg(std::fabs(a.bank), 0, 'f', 1).arg(a.bank <= 0 ? "right" : "left"));
    set("GEAR", a.simOnGround ? "on the ground" : "airborne");
    ShowControls(view);
    QString pilot = QString::fromStdString(view.style);
    // Without a phase the style stands alone, with no dash after it.
    if (!view.phase.empty()) {
        pilot += " - " + QString::fromStdString(view.phase);
    }
    set("PILOT", pilot);
}

// The thrust and flaps as they are, where the source knows them; the hand controls' positions while
// flown by hand.
void CInstrumentPanel::ShowControls(const SourceView& view) {
    auto set = [this](const char* caption, const QString& text) {
        values_.at(caption)->setText(text);
    };
    // Takes a share of one: 0.75 reads "75 %".
    auto percent = [](double share) { return QString("%1 %").arg(share * 100.0, 0, 'f', 0); };
    // The sign becomes a word and the number loses it: -0.25 on the ailerons reads "0.25 left",
    // and exactly 0 reads "centre".
    auto signedPosition = [](double v, const char* minus, const char* plus) {
        return v == 0.0 ? QString("centre")
                        : QString("%1 %2").arg(std::fabs(v), 0, 'f', 2).arg(v < 0 ? minus : plus);
    };
    set("THRUST", view.thrust ? percent(*view.thrust) : "-");
    set("FLAPS", view.flaps
                     ? QString("%1 of %2").arg(*view.flaps * kFullFlaps, 0, 'f', 1).arg(kFullFlaps)
                     : "-");
    // These four positions count only while byHand is set and read "-" otherwise. Thrust and flaps
    // above do not depend on it, only on whether the source gives them.
    const ControlsView& h = view.hand;
    set("ELEVATOR", view.byHand ? signedPosition(h.elevator, "down", "up") : "-");
    set("AILERON", view.byHand ? signedPosition(h.aileron, "left", "right") : "-");
    set("THROTTLE", view.byHand ? percent(h.throttle) : "-");
    set("BRAKES", view.byHand ? (h.brakes > 0.0 ? percent(h.brakes) : QString("off")) : "-");
}

// Uses find, since at() would throw on an unknown caption and operator[] cannot be used in a const
// method.
QString CInstrumentPanel::Reading(const QString& caption) const {
    auto it = values_.find(caption);
    return it != values_.end() ? it->second->text() : QString();
}

} // namespace simulator::window

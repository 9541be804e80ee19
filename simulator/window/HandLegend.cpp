/*
 * Lays out a bold state label beside the wrapped key text and rewrites both on each Show; the
 * labels belong to the widget through Qt's parent link.
 */
#include "simulator/window/HandLegend.h"

#include "simulator/window/HandKeys.h"

#include <QHBoxLayout>

namespace simulator::window {

CHandLegend::CHandLegend(QWidget* parent)
    : QWidget(parent), state_(new QLabel(this)), keys_(new QLabel(HandLegendText(), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QFont bold = state_->font();
    bold.setBold(true);
    state_->setFont(bold);
    // Room is kept for the state while it is empty, which helps keep the keys from shifting when
    // the simulator pauses.
    state_->setMinimumWidth(90);
    keys_->setWordWrap(true);
    row->addWidget(state_);
    row->addWidget(keys_, 1);
}

void CHandLegend::Show(const SourceView& view, const QString& joystickName) {
    state_->setText(view.paused ? "PAUSED" : "");
    QString text = HandLegendText();
    if (!joystickName.isEmpty()) {
        text += "   Joystick: " + joystickName;
    }
    keys_->setText(text);
}

} // namespace simulator::window

/*
 * Sets the pause state beside the key text and refills both from the view at each call.
 */
#include "simulator/window/HandLegend.h"

#include "simulator/window/HandKeys.h"

#include <QHBoxLayout>

namespace simulator::window {

CHandLegend::CHandLegend(QWidget* parent)
    : QWidget(parent), state_(new QLabel(this)), keys_(new QLabel(this)) {
    state_->setTextFormat(Qt::PlainText);
    keys_->setTextFormat(Qt::PlainText); // the joystick names itself
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QFont bold = state_->font();
    bold.setBold(true);
    state_->setFont(bold);
    // Keeps room for the state while it is empty, so the keys need not jump sideways on a pause.
    state_->setMinimumWidth(90);
    keys_->setWordWrap(true);
    row->addWidget(state_);
    row->addWidget(keys_, 1);
}

void CHandLegend::Show(const SourceView& view, const QString& joystickName) {
    state_->setText(view.paused ? "PAUSED" : "");
    QString text = HandLegendText(view);
    // A source with controls of its own gets no joystick mention.
    if (!joystickName.isEmpty() && view.ownControls.empty()) {
        text += "   Joystick: " + joystickName;
    }
    keys_->setText(text);
}

} // namespace simulator::window

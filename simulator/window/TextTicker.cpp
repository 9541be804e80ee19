#include "simulator/window/TextTicker.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace simulator::window {

namespace {

constexpr double kStepPx = 3.0; // per refresh

} // namespace

CTextTicker::CTextTicker(QWidget* parent) : QWidget(parent) {
    setFixedHeight(fontMetrics().height() + 10);
}

void CTextTicker::Show(const QStringList& texts) {
    if (texts != texts_) {
        texts_ = texts;
        offset_ = 0.0;
    }
    offset_ += kStepPx;
    update();
}

void CTextTicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (texts_.isEmpty()) {
        return;
    }
    QString line = texts_.join("    ");
    int textWidth = fontMetrics().horizontalAdvance(line);
    int cycle = width() + textWidth;
    double x = width() - std::fmod(offset_, static_cast<double>(cycle));
    p.setPen(Qt::white);
    p.drawText(QPointF(x, height() / 2.0 + fontMetrics().ascent() / 2.0 - 1), line);
}

} // namespace simulator::window

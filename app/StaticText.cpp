#include "app/StaticText.h"

#include <QPainter>

CStaticText::CStaticText(const QString& text, Qt::Alignment alignment, QWidget* parent)
    : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(alignment | Qt::AlignTop);
}

QStringList CStaticText::Lines() const {
    const QFontMetrics metrics = fontMetrics();
    QStringList lines;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width()) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines;
}

void CStaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int lineHeight = fontMetrics().height();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    int y = 0;
    for (const QString& line : Lines()) {
        painter.drawText(QRect(0, y, width(), lineHeight),
                         static_cast<int>(horizontal | Qt::AlignTop), line);
        y += lineHeight;
    }
}

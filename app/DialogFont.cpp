#include "app/DialogFont.h"

#include "app/DialogUnits.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

QFont DialogFont(int pointSize) {
    const QString family =
        QFontDatabase::families().contains(QStringLiteral("Microsoft Sans Serif"))
            ? QStringLiteral("Microsoft Sans Serif")
            : QStringLiteral("Liberation Sans");
    QFont font(family);
    // Whole pixels from points, as the platform sizes a template's font.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    font.setPixelSize(MulDiv(pointSize, dpi, 72));
    font.setWeight(QFont::Normal);
    return font;
}

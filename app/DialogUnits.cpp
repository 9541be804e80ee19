#include "app/DialogUnits.h"

#include <QFontMetrics>
#include <cmath>
#include <cstdint>

int MulDiv(int a, int b, int c) {
    return static_cast<int>(std::llround(static_cast<double>(std::int64_t{a} * b) / c));
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width + 26) / 52, metrics.height()};
}

QRect DialogUnitsToPixels(const DialogRect& units, DialogBaseUnits base) {
    return {MulDiv(units.x, base.cx, 4), MulDiv(units.y, base.cy, 8),
            MulDiv(units.width, base.cx, 4), MulDiv(units.height, base.cy, 8)};
}

QSize DialogUnitsToPixels(const DialogSize& units, DialogBaseUnits base) {
    return {MulDiv(units.width, base.cx, 4), MulDiv(units.height, base.cy, 8)};
}

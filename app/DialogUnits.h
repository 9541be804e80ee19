// Dialog units to pixels, the way the window platform lays out a dialog template: one
// horizontal unit is a quarter of the font's average character width, one vertical unit an
// eighth of its height.
#pragma once

#include "app/DialogTemplateData.h"

#include <QFont>
#include <QRect>

struct DialogBaseUnits {
    int cx = 0; // average character width over A-Z and a-z, rounded
    int cy = 0; // character height
};

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

DialogBaseUnits BaseUnitsOf(const QFont& font);

// Position and size are converted each on its own, as the template's controls are created.
QRect DialogUnitsToPixels(const DialogRect& units, DialogBaseUnits base);
QSize DialogUnitsToPixels(const DialogSize& units, DialogBaseUnits base);

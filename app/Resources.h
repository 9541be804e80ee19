// The program's pictures, drawn from their SVG sources at their stated pixel sizes.
#pragma once

#include <QIcon>
#include <QPixmap>

// Icon 128 with its seven images, 16 to 128 pixels.
QIcon LoadAppIcon();
// Bitmap 137 (339 x 107) or 138 (132 x 344), opaque; a null pixmap for any other number.
QPixmap LoadBitmap(int resource);

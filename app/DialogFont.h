// The font of the window templates: "Microsoft Sans Serif" where it is installed, otherwise
// "Liberation Sans", whose letters take the same room.
#pragma once

#include <QFont>

QFont DialogFont(int pointSize);

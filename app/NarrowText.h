// Narrow text at the outer edges (the runway file's code and labels, the METAR file's bytes and
// the simulator's weather call) is in the locale's encoding, the C library's LC_CTYPE, as the
// pilot's system writes it; Qt's own 8-bit conversion is UTF-8 on Unix whatever the locale says.
// Paths stay with Qt, which names files as its file dialog lists them.
#pragma once

#include <QString>
#include <string>

// A byte that starts no character of the encoding becomes U+FFFD.
QString FromNarrow(const std::string& text);

// A character that the encoding cannot write becomes '?'.
std::string ToNarrow(const QString& text);

// The windows' texts as the system's wide characters, and back. The program's narrow text is in
// the code page the system uses for 8-bit text (CP_ACP), as the runway and METAR files and the
// report file are written on this system.
#pragma once

#include <string>

namespace win32 {

std::wstring WideFromNarrow(const std::string& text);
// A character that the code page cannot write becomes '?'.
std::string NarrowFromWide(const std::wstring& text);

} // namespace win32

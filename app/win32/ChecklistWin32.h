// The pre-landing checklist (template 140), modal over `owner`, showing the runway's ILS
// frequency; Close, Enter, Escape or its close box end it.
#pragma once

#include "app/win32/Win32.h"

#include <string>

namespace win32 {

void ShowChecklistDialog(HWND owner, const std::string& ilsFrequency);

// Its procedure, for tests that create it themselves: the creation parameter is the
// frequency, a const std::string*.
INT_PTR CALLBACK ChecklistDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win32

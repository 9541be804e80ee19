// The About box (template 100), modal over `owner`; OK, Enter, Escape or its close box end it.
#pragma once

#include "app/win32/Win32.h"

namespace win32 {

void ShowAboutDialog(HWND owner);

// Its procedure, for tests that create it themselves.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win32

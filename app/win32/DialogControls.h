// What every Win32 window of the trainer does with its controls: read a control's text, write
// it only where it shows something else, and open a link the pilot clicked.
#pragma once

#include "app/win32/Win32.h"

#include <string>

namespace win32 {

std::wstring ControlTextOf(HWND dialog, int id);
// true when the text changed; a control that shows it already is left alone, with no change
// notification.
bool SetControlTextIfDifferent(HWND dialog, int id, const std::wstring& text);

// A cell of a report-mode list view, as it shows it.
std::wstring ListViewCell(HWND list, int row, int column);

// For WM_NOTIFY: opens the address of a link that was clicked or entered with the shell, as the
// system opens a document. true when the notice was such a link's.
bool OpenClickedLink(LPARAM notice);

// What the About box and the checklist do with a message: OK, Cancel and the close box end the
// dialog, and a clicked link opens. TRUE when the message was one of these.
INT_PTR CloseOrOpenLink(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The program's name, as every box's caption: its executable's base name.
std::wstring ProgramName();

// The application icon, big and small, as the window's own.
void SetAppIcon(HWND window);

} // namespace win32

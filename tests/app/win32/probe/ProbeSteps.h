// What the window probe does to a dialog of another program, one step at a time, as a pilot
// would with the mouse and the keyboard. Each step returns false after a message on stderr.
#pragma once

#include <string>
#include <windows.h>

namespace probe {

// A shown top-level window with exactly this caption, waited for a generous while; `owner`
// nonzero: only one of that process's.
HWND WaitForWindow(const std::wstring& caption, DWORD owner);

// The dialog's control with this number, or null after a message.
HWND Control(HWND dialog, int id);

// Types `text` into an edit, replacing what it held, one character at a time.
bool Type(HWND dialog, int id, const std::wstring& text);
// Selects the drop-down list's item with exactly this text and tells the dialog, as a pick does.
bool Pick(HWND dialog, int id, const std::wstring& text);
// Clicks a button and waits for the dialog to handle the click.
bool Click(HWND dialog, int id);
// Clicks a button without waiting: for one that opens a modal window.
bool Press(HWND dialog, int id);
// Prints "checked" or "unchecked".
bool PrintCheck(HWND dialog, int id);
// Prints the control's text.
bool PrintText(HWND dialog, int id);
// Prints the list view's rows, one a line, their columns separated by tabs.
bool PrintRows(HWND dialog, int id);
// Closes the window, as its close box does.
bool Close(HWND window);

} // namespace probe

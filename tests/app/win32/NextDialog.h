// Calls a handler with the next dialog box this thread opens (a message box, a file dialog, a
// template dialog), from inside the box's own modal loop, so the handler can look at it and end
// it. The box is found by a thread timer, which every modal loop of the thread runs.
#pragma once

#include "app/win32/Win32.h"

#include <functional>
#include <vector>

// Until the handler has run, every dialog box already open is passed over.
void OnNextDialog(std::function<void(HWND)> handle);

// True once the handler of the last OnNextDialog has run.
bool NextDialogHandled();

// A dialog box's children, grandchildren included, of a window class, in their order.
std::vector<HWND> ChildrenOfClass(HWND dialog, const wchar_t* className);

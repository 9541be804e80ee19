// The fixed window templates as the platform's own dialogs: each is written out as an in-memory
// extended dialog template and created by the system, which converts its dialog units itself.
#pragma once

#include "app/DialogTemplateData.h"
#include "app/win32/Win32.h"

#include <cstdint>
#include <vector>

namespace win32 {

// The template as the system reads it: caption, font and size, then the controls in template
// order (their tab order), each with its class, styles, rectangle and text. DWORD-aligned.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate);

// The window class of a kind of control, as the template names it.
const wchar_t* ControlClass(ControlKind kind);

// Creates the dialog, not yet shown, with `proc` as its procedure; null when that fails.
HWND CreateTemplateDialog(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc,
                          LPARAM parameter);

// Shows the dialog modal over `owner` until its procedure ends it; EndDialog's result, or -1
// when it cannot be created.
INT_PTR RunTemplateDialog(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc,
                          LPARAM parameter);

} // namespace win32

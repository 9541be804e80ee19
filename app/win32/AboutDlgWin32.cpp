/*
 * Runs the About box from its template and passes each message after the initial one to
 * CloseOrOpenLink, which ends the box or opens its link.
 */
#include "app/win32/AboutDlgWin32.h"

#include "app/win32/DialogControls.h"
#include "app/win32/DialogTemplateWin32.h"

namespace win32 {

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    return CloseOrOpenLink(dialog, message, wParam, lParam);
}

void ShowAboutDialog(HWND owner) {
    RunTemplateDialog(kAboutTemplate, owner, AboutDialogProc, 0);
}

} // namespace win32

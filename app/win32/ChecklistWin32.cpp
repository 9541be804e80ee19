/*
 * Runs the checklist box, writes the frequency into its control on WM_INITDIALOG and leaves the
 * other messages to CloseOrOpenLink.
 */
#include "app/win32/ChecklistWin32.h"

#include "app/win32/DialogControls.h"
#include "app/win32/DialogTemplateWin32.h"
#include "app/win32/WideText.h"

namespace win32 {

INT_PTR CALLBACK ChecklistDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* frequency = reinterpret_cast<const std::string*>(lParam);
        SetControlTextIfDifferent(dialog, IDC_ILS_FREQUENCY, WideFromNarrow(*frequency));
        return TRUE;
    }
    return CloseOrOpenLink(dialog, message, wParam, lParam);
}

void ShowChecklistDialog(HWND owner, const std::string& ilsFrequency) {
    // Passing the string's address is enough, because this call returns only once the dialog has
    // ended.
    RunTemplateDialog(kChecklistTemplate, owner, ChecklistDialogProc,
                      reinterpret_cast<LPARAM>(&ilsFrequency));
}

} // namespace win32

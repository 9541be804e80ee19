/*
 * Holds the control, link, name and icon helpers that the dialogs share, none of which keeps state
 * between calls. Text goes through ControlTextOf, which SetControlTextIfDifferent uses to compare
 * before it writes. CloseOrOpenLink is a ready-made tail for a modal dialog's procedure and passes
 * WM_NOTIFY on to OpenClickedLink.
 */
#include "app/win32/DialogControls.h"

#include <array>
#include <shellapi.h>
#include <tuple>

namespace win32 {

std::wstring ControlTextOf(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(control);
    // GetWindowTextW counts the terminating null in its room: "RKSI" needs 5 characters, reports 4
    // copied, and the resize drops the spare one. An empty control or a failed read gives an empty
    // string.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

bool SetControlTextIfDifferent(HWND dialog, int id, const std::wstring& text) {
    if (ControlTextOf(dialog, id) == text) {
        return false;
    }
    SetDlgItemTextW(dialog, id, text.c_str());
    return true;
}

std::wstring ListViewCell(HWND list, int row, int column) {
    std::array<wchar_t, 256> text{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    // The room includes the terminating null, so a cell longer than 255 characters comes back cut
    // to 255.
    item.cchTextMax = static_cast<int>(text.size());
    const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                        reinterpret_cast<LPARAM>(&item));
    return {text.data(), static_cast<std::size_t>(length)};
}

bool OpenClickedLink(LPARAM notice) {
    const auto* header = reinterpret_cast<const NMHDR*>(notice);
    if (header->code != NM_CLICK && header->code != NM_RETURN) {
        return false;
    }
    // Other controls send NM_CLICK too, with a different structure behind the header. The sender's
    // class must match before the notice may be read as an NMLINK.
    wchar_t className[16] = {};
    GetClassNameW(header->hwndFrom, className, 16);
    if (lstrcmpiW(className, WC_LINK) != 0) {
        return false;
    }
    const auto* link = reinterpret_cast<const NMLINK*>(notice);
    ShellExecuteW(nullptr, L"open", link->item.szUrl, nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

INT_PTR CloseOrOpenLink(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return message == WM_NOTIFY && OpenClickedLink(lParam);
}

std::wstring ProgramName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        name.erase(0, slash + 1);
    }
    // "C:\Apps\Trainer.exe" has become "Trainer.exe" here and ends as "Trainer". A name whose only
    // dot comes first is kept whole.
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}

void SetAppIcon(HWND window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const auto& [which, metricX, metricY] :
         {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
          std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
        // With LR_SHARED the system owns the icon, so nothing here destroys it.
        HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                 GetSystemMetrics(metricX), GetSystemMetrics(metricY), LR_SHARED);
        SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

} // namespace win32

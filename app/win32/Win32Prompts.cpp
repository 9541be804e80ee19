/*
 * Puts the program's questions to the pilot through the system's message and file boxes and the
 * checklist dialog. Each method passes m_owner on, so the box is modal over that window. Texts are
 * converted to wide characters on the way in, and a chosen path is converted back on the way out.
 */
#include "app/win32/Win32Prompts.h"

#include "app/win32/ChecklistWin32.h"
#include "app/win32/DialogControls.h"
#include "app/win32/WideText.h"

#include <commdlg.h>
#include <vector>

namespace {

// Room for a long path in the dialogs' file name buffer.
constexpr std::size_t kPathRoom = 32768;

std::optional<std::string> RunFileDialog(HWND owner, const FileDialogOptions& options, bool save) {
    const std::wstring filter = win32::DialogFilterOf(options.filter);
    const std::wstring extension = win32::WideFromNarrow(options.defaultExtension);
    std::vector<wchar_t> name(kPathRoom, L'\0');
    const std::wstring initial = win32::WideFromNarrow(options.initialName);
    // The strict comparison leaves at least one null after the name. A name that would not fit is
    // left out and the box opens with none.
    if (initial.size() < kPathRoom) {
        initial.copy(name.data(), initial.size());
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // The filter and extension strings are locals that the structure only points to, so they must
    // outlive the call that shows the box.
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The report is appended to, so an existing file is not in danger: no question before it.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                   (save ? 0 : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // Cancelling and a failure of the box look the same to the caller: no path.
    if (!chosen) {
        return std::nullopt;
    }
    // Taken as a null-terminated string, so the unused rest of the buffer is dropped.
    return win32::NarrowFromWide(name.data());
}

void ShowBox(HWND owner, UINT icon, const std::string& text) {
    const std::wstring caption = win32::ProgramName();
    MessageBoxW(owner, win32::WideFromNarrow(text).c_str(), caption.c_str(), MB_OK | icon);
}

} // namespace

namespace win32 {

// Turns a filter divided by bars into the system's form, where a null ends each part and one more
// null ends the list. "Text|*.txt||" is cut to "Text|*.txt|", its bars become nulls, and a last
// null is added. A filter without the closing bars gives the same result.
std::wstring DialogFilterOf(const std::string& filter) {
    std::wstring out = WideFromNarrow(filter);
    const std::size_t end = out.find(L"||");
    if (end != std::wstring::npos) {
        out.erase(end + 1);
    }
    if (out.empty()) {
        return out;
    }
    if (out.back() != L'|') {
        out.push_back(L'|');
    }
    for (wchar_t& c : out) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    // The result holds nulls inside it, so its size counts, not its length as a C string.
    out.push_back(L'\0');
    return out;
}

} // namespace win32

void CWin32Prompts::MessageBox(const std::string& text) {
    ShowBox(m_owner, MB_ICONEXCLAMATION, text);
}

void CWin32Prompts::ErrorBox(const std::string& text) {
    ShowBox(m_owner, MB_ICONSTOP, text);
}

std::optional<std::string> CWin32Prompts::OpenFile(const FileDialogOptions& options) {
    return RunFileDialog(m_owner, options, false);
}

std::optional<std::string> CWin32Prompts::SaveFile(const FileDialogOptions& options) {
    return RunFileDialog(m_owner, options, true);
}

void CWin32Prompts::ShowChecklist(const std::string& ilsFrequency) {
    win32::ShowChecklistDialog(m_owner, ilsFrequency);
}

/*
 * Waits for a new dialog box with a 20 ms thread timer. OnNextDialog notes the dialogs already
 * open, stores the handler and starts the timer; Tick then compares the open dialogs with that
 * note and hands over the first new one. The state is shared by the whole file, so there is one
 * wait at a time.
 */
#include "tests/app/win32/NextDialog.h"

#include <set>
#include <string>

namespace {

std::function<void(HWND)> g_handle;
std::set<HWND> g_before;
UINT_PTR g_timer = 0;
bool g_handled = false;

std::vector<HWND> OpenDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            // "#32770" is the window class of Windows dialog boxes. Hidden ones are skipped, so a
            // box is handled only once it shows.
            if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    for (HWND dialog : OpenDialogs()) {
        if (g_before.count(dialog) == 0 && g_handle) {
            KillTimer(nullptr, g_timer);
            // Taken out before the call, so a tick that comes while the handler runs finds nothing
            // to call again.
            const auto handle = std::move(g_handle);
            g_handle = nullptr;
            handle(dialog);
            g_handled = true;
            return;
        }
    }
}

} // namespace

void OnNextDialog(std::function<void(HWND)> handle) {
    const std::vector<HWND> open = OpenDialogs();
    g_before = std::set<HWND>(open.begin(), open.end());
    g_handle = std::move(handle);
    g_handled = false;
    g_timer = SetTimer(nullptr, 0, 20, Tick);
}

bool NextDialogHandled() {
    return g_handled;
}

std::vector<HWND> ChildrenOfClass(HWND dialog, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            // Window class names do not depend on case.
            if (lstrcmpiW(name, s->className) == 0) {
                s->found.push_back(child);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

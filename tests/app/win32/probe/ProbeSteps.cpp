/*
 * Works another program's dialog from outside, mostly by window messages, with results on stdout
 * and reasons for failure on stderr. WaitForWindow finds the window, and the steps that take a
 * control number look it up through Control, which has already printed the reason when it gives
 * null. Steps that send a message return after the target has handled it; Press and Close only
 * post, so their success means that the message was queued, not that it took effect.
 */
#include "tests/app/win32/probe/ProbeSteps.h"

#include "tests/app/win32/probe/RemoteListView.h"

#include <cstdio>
#include <vector>

namespace probe {

namespace {

// Wine starts a program in well under a second once its server runs, and cold in a few; the
// bound is for a loaded machine.
constexpr DWORD kWindowWaitMs = 120'000;
constexpr DWORD kPollMs = 100;

std::string Narrow(const std::wstring& text) {
    // The length is passed explicitly, so no terminator is counted or written. The first call only
    // measures; for an empty text both calls give 0 and the result is empty.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes,
                        nullptr, nullptr);
    return out;
}

std::wstring Caption(HWND window) {
    // One extra place holds the terminator, and the resize to the number of characters copied
    // drops it again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

// A control's text is asked of its window: the system keeps none for another process's controls.
std::wstring ControlText(HWND control) {
    const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const auto copied =
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// Carries the wanted window into the enumeration callback and the match back out; an owner of 0
// accepts any process.
struct Search {
    const std::wstring* caption;
    DWORD owner;
    HWND found;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (IsWindowVisible(window) && (search.owner == 0 || pid == search.owner) &&
        Caption(window) == *search.caption) {
        search.found = window;
        // FALSE ends the enumeration, so the first match wins. EnumWindows then returns FALSE as
        // well, which is why the caller looks at found and not at that result.
        return FALSE;
    }
    return TRUE;
}

// The combo box's items, as it holds them.
std::vector<std::wstring> Items(HWND combo) {
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length excludes the terminator and is negative on failure, which then leaves a
        // one-character buffer and an empty item.
        const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::wstring item(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        const auto copied =
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        items.push_back(item);
    }
    return items;
}

} // namespace

HWND WaitForWindow(const std::wstring& caption, DWORD owner) {
    // Only the sleeps are counted: 120000 / 100 gives 1200 attempts, and the time spent
    // enumerating comes on top.
    for (DWORD waited = 0; waited < kWindowWaitMs; waited += kPollMs) {
        Search search{&caption, owner, nullptr};
        EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            return search.found;
        }
        Sleep(kPollMs);
    }
    std::fprintf(stderr, "vrek-window-probe: no window \"%s\" in %lu s\n", Narrow(caption).c_str(),
                 kWindowWaitMs / 1000);
    return nullptr;
}

HWND Control(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        std::fprintf(stderr, "vrek-window-probe: the window has no control %d\n", id);
    }
    return control;
}

bool Type(HWND dialog, int id, const std::wstring& text) {
    HWND edit = Control(dialog, id);
    if (edit == nullptr) {
        return false;
    }
    // Selecting everything and sending a backspace clears the edit as a user would, so the dialog
    // gets its change notifications for this and for each character after it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (wchar_t c : text) {
        SendMessageW(edit, WM_CHAR, c, 1);
    }
    // Read back because an edit may refuse or alter characters, for example through a length limit
    // or a handler in the dialog.
    const std::wstring now = ControlText(edit);
    if (now != text) {
        std::fprintf(stderr, "vrek-window-probe: control %d holds \"%s\" after typing \"%s\"\n", id,
                     Narrow(now).c_str(), Narrow(text).c_str());
        return false;
    }
    return true;
}

bool Pick(HWND dialog, int id, const std::wstring& text) {
    HWND combo = Control(dialog, id);
    if (combo == nullptr) {
        return false;
    }
    const std::vector<std::wstring> items = Items(combo);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            // Setting the selection by message doesn't notify the parent, so the dialog would not
            // react without the CBN_SELCHANGE sent after it. If two items have the same text, the
            // first is taken.
            SendMessageW(combo, CB_SETCURSEL, i, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            return true;
        }
    }
    std::string held;
    for (const std::wstring& item : items) {
        held += " \"" + Narrow(item) + "\"";
    }
    std::fprintf(stderr, "vrek-window-probe: control %d has no item \"%s\"; it holds:%s\n", id,
                 Narrow(text).c_str(), held.empty() ? " nothing" : held.c_str());
    return false;
}

bool Click(HWND dialog, int id) {
    HWND button = Control(dialog, id);
    // The comma discards the message's result, so the step succeeds whenever the control exists.
    // If the click opened a modal window, this call would not return until that window closed.
    return button != nullptr && (SendMessageW(button, BM_CLICK, 0, 0), true);
}

bool Press(HWND dialog, int id) {
    HWND button = Control(dialog, id);
    return button != nullptr && PostMessageW(button, BM_CLICK, 0, 0) != 0;
}

bool PrintCheck(HWND dialog, int id) {
    HWND button = Control(dialog, id);
    if (button == nullptr) {
        return false;
    }
    const bool checked = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    std::printf("%s\n", checked ? "checked" : "unchecked");
    return true;
}

bool PrintText(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    return control != nullptr && std::printf("%s\n", Narrow(ControlText(control)).c_str()) >= 0;
}

bool PrintRows(HWND dialog, int id) {
    HWND list = Control(dialog, id);
    std::vector<Row> rows;
    std::string error;
    if (list == nullptr) {
        return false;
    }
    if (!ReadListViewRows(list, rows, error)) {
        std::fprintf(stderr, "vrek-window-probe: cannot read the rows of control %d: %s\n", id,
                     error.c_str());
        return false;
    }
    // Printing starts only after the whole list was read, so a failed read leaves no partial rows
    // on stdout.
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += (c == 0 ? "" : "\t") + Narrow(row[c]);
        }
        std::printf("%s\n", line.c_str());
    }
    return true;
}

bool Close(HWND window) {
    return PostMessageW(window, WM_CLOSE, 0, 0) != 0;
}

} // namespace probe

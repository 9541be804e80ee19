// vrek-window-probe CAPTION STEP...: finds the shown window with this caption and takes the
// steps in order on it, by its controls' numbers, printing what it reads. A step that fails
// stops the rest, with exit code 1; a usage error gives 2.
//   type ID TEXT    types TEXT into an edit, replacing what it held
//   pick ID TEXT    selects the drop-down list's item TEXT
//   click ID        clicks a button and waits for the window to handle it
//   press ID        clicks a button that opens a modal window, without waiting
//   checked ID      prints "checked" or "unchecked"
//   text ID         prints the control's text
//   rows ID         prints a list view's rows, a line each, columns separated by tabs
//   wait CAPTION    waits for a window with that caption of the same program
//   close CAPTION   closes that program's window with that caption, as its close box does
#include "tests/app/win32/probe/ProbeSteps.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

std::wstring Wide(const char* text) {
    const int chars = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(chars > 0 ? chars : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), chars);
    out.resize(out.size() - 1);
    return out;
}

bool ParseId(const char* text, int& id) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    id = static_cast<int>(value);
    return end != text && *end == '\0' && value > 0 && value < 65536;
}

int Usage() {
    std::fputs("usage: vrek-window-probe CAPTION STEP...\n"
               "  steps: type ID TEXT, pick ID TEXT, click ID, press ID, checked ID, text ID,\n"
               "         rows ID, wait CAPTION, close CAPTION\n",
               stderr);
    return 2;
}

// The steps that take a control number and, for some, a text.
int ControlStep(HWND dialog, const std::string& step, const char* idText, const char* text) {
    int id = 0;
    if (!ParseId(idText, id)) {
        return Usage();
    }
    bool ok = false;
    if (step == "type" || step == "pick") {
        ok = step == "type" ? probe::Type(dialog, id, Wide(text))
                            : probe::Pick(dialog, id, Wide(text));
    } else if (step == "click") {
        ok = probe::Click(dialog, id);
    } else if (step == "press") {
        ok = probe::Press(dialog, id);
    } else if (step == "checked") {
        ok = probe::PrintCheck(dialog, id);
    } else if (step == "text") {
        ok = probe::PrintText(dialog, id);
    } else if (step == "rows") {
        ok = probe::PrintRows(dialog, id);
    } else {
        return Usage();
    }
    return ok ? 0 : 1;
}

int WindowStep(HWND dialog, const std::string& step, const char* caption) {
    DWORD pid = 0;
    GetWindowThreadProcessId(dialog, &pid);
    HWND window = probe::WaitForWindow(Wide(caption), pid);
    if (window == nullptr) {
        return 1;
    }
    return step == "close" && !probe::Close(window) ? 1 : 0;
}

bool TakesText(const std::string& step) {
    return step == "type" || step == "pick";
}

} // namespace

int main(int argc, char** argv) {
    // What it prints is compared as it is: LF line ends on both streams, not the console's CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc < 3) {
        return Usage();
    }
    HWND dialog = probe::WaitForWindow(Wide(argv[1]), 0);
    if (dialog == nullptr) {
        return 1;
    }
    for (int i = 2; i < argc;) {
        const std::string step = argv[i];
        const int arguments = TakesText(step) ? 2 : 1;
        if (i + arguments >= argc) {
            return Usage();
        }
        const int status =
            step == "wait" || step == "close"
                ? WindowStep(dialog, step, argv[i + 1])
                : ControlStep(dialog, step, argv[i + 1], arguments == 2 ? argv[i + 2] : "");
        std::fflush(stdout);
        if (status != 0) {
            return status;
        }
        i += 1 + arguments;
    }
    return 0;
}

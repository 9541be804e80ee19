// A stand-in for the trainer's main window, for testing the window probe on its own: the main
// window's template as the system builds it, answering the probe's typing, picks and clicks by
// printing each, one a line, and filling its report list when Set! is clicked, after which it
// holds a modal box open until that is closed.
#include "app/ControlIds.h"
#include "app/win32/DialogTemplateWin32.h"

#include <array>
#include <commctrl.h>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

struct Cells {
    const wchar_t* item;
    const wchar_t* value;
    const wchar_t* unit;
    const wchar_t* grade;
};

// Every kind of cell the trainer shows: blank, a dash, brackets, a negative number, and one
// longer than any row of its own.
constexpr std::array<Cells, 9> kRows = {{
    {L"Time", L"10 : 16 : 10", L"", L""},
    {L"Vertical Speed", L"160", L"feet/min", L"Good"},
    {L"Flare Distance", L"1315", L"feet", L"Excellent"},
    {L"Centerline Deviation", L"-", L"", L"-"},
    {L"Airspeed", L"128", L"knots", L"-"},
    {L"Pitch", L"-5.0", L"degrees", L"FAIL"},
    {L"Bank", L"0.5", L"degrees", L"Good"},
    {L"Heading [Sideslip Angle]", L"334.5 [-1.5]", L"degrees", L"Good"},
    {L"Max V/S (Stabilized App.)",
     L"760 feet/min for 12 s, then 900 feet/min for 3 s, then 1200 feet/min for 1 s, then level "
     L"at the gate",
     L"feet/min", L"Pass"},
}};

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void SetCell(HWND list, int row, int column, const wchar_t* text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text);
    SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

// The four columns and the nine rows with their labels and units, as the trainer starts.
void FillLabels(HWND list) {
    const std::array<const wchar_t*, 4> headers = {L"Item", L"Value", L"Unit", L"Grade"};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 60;
        column.pszText = const_cast<wchar_t*>(headers[c]);
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    for (int r = 0; r < 9; ++r) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<wchar_t*>(kRows[r].item);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        SetCell(list, r, 2, kRows[r].unit);
    }
}

void FillRunways(HWND combo, const std::string& airport) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    if (!airport.empty()) {
        for (const char* runway : {"14L", "32R", "33 Left"}) {
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(runway));
        }
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
    }
}

void OnCommand(HWND dialog, int id, int code, HWND control) {
    if (id == IDC_AIRPORT && code == EN_CHANGE) {
        Say("airport " + TextOf(control));
        FillRunways(GetDlgItem(dialog, IDC_RUNWAY), TextOf(control));
    } else if (id == IDC_RUNWAY && code == CBN_SELCHANGE) {
        Say("runway " + TextOf(control));
    } else if (id == IDC_SET_POSITION && code == BN_CLICKED) {
        HWND list = GetDlgItem(dialog, IDC_REPORT_LIST);
        for (int r = 0; r < 9; ++r) {
            SetCell(list, r, 1, kRows[r].value);
            SetCell(list, r, 3, kRows[r].grade);
        }
        Say("set");
        MessageBoxW(dialog, L"Check the approach.", L"Stand-in CHECKLIST", MB_OK);
        Say("checklist closed");
    } else if (code == BN_CLICKED) {
        Say("clicked " + std::to_string(id));
    }
}

INT_PTR CALLBACK TargetProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        FillLabels(GetDlgItem(dialog, IDC_REPORT_LIST));
        SendDlgItemMessageW(dialog, IDC_PATTERN_4NM, BM_SETCHECK, BST_CHECKED, 0);
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_CLOSE:
        Say("closed");
        DestroyWindow(dialog);
        PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    HWND dialog = win32::CreateTemplateDialog(kMainTemplate, nullptr, TargetProc, 0);
    if (dialog == nullptr) {
        std::fprintf(stderr, "probe target: no window, error %lu\n", GetLastError());
        return 1;
    }
    ShowWindow(dialog, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

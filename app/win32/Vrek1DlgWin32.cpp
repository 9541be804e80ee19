/*
 * Runs the main dialog's life: creation, message dispatch, the link's notices and shutdown.
 * DialogProc ties the window to its object and passes messages to OnMessage, which hands the
 * pilot's commands to m_commands. Notices cross from the link thread through m_notices, guarded by
 * m_noticeMutex, with a posted message as the signal to fetch one. The window may be modal or
 * modeless, and m_bModal decides how it is ended.
 */
#include "app/win32/Vrek1DlgWin32.h"

#include "app/win32/AboutDlgWin32.h"
#include "app/win32/DialogControls.h"
#include "app/win32/DialogTemplateWin32.h"
#include "app/win32/WideText.h"

CVrek1DlgWin32::CVrek1DlgWin32(Prompts* prompts)
    : m_prompts(prompts != nullptr ? prompts : &m_ownPrompts) {
    ValueOf(MainValue::Metar) = "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992";
    ValueOf(MainValue::Airport) = "RKSI";
}

CVrek1DlgWin32::~CVrek1DlgWin32() {
    // Destroying the window sends WM_DESTROY, which already runs OnDestroy; the call below then
    // runs it again, and also covers an object that never had a window. MainCommands::OnDestroy
    // must therefore bear being called more than once.
    if (m_hWnd != nullptr && !m_bModal) {
        DestroyWindow(m_hWnd);
    }
    OnDestroy();
}

INT_PTR CVrek1DlgWin32::DoModal() {
    m_bModal = true;
    return win32::RunTemplateDialog(kMainTemplate, nullptr, DialogProc,
                                    reinterpret_cast<LPARAM>(this));
}

HWND CVrek1DlgWin32::Create(HWND owner) {
    m_bModal = false;
    return win32::CreateTemplateDialog(kMainTemplate, owner, DialogProc,
                                       reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CVrek1DlgWin32::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CVrek1DlgWin32*>(lParam);
        // The object arrives only with WM_INITDIALOG, so it is stored for the messages that
        // follow. Earlier ones, such as WM_SETFONT, find null here and get FALSE, the dialog's
        // default handling.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_hWnd = dialog;
    }
    auto* self = reinterpret_cast<CVrek1DlgWin32*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self != nullptr ? self->OnMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CVrek1DlgWin32::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE; // the focus is set: the report list has it
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a WM_SYSCOMMAND id itself, so they are masked off.
        // IDM_ABOUTBOX is 0x0010, with those bits clear, and so still matches.
        if ((wParam & 0xFFF0) == win32::IDM_ABOUTBOX) {
            m_commands.OnAbout();
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return win32::OpenClickedLink(lParam) ? TRUE : FALSE;
    case win32::UWM_NOTIFY:
        OnNotifyMessage();
        return TRUE;
    case WM_DESTROY:
        // Runs while m_hWnd is still valid. Clearing the stored pointer afterwards keeps late
        // messages such as WM_NCDESTROY away from the object.
        OnDestroy();
        SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        m_hWnd = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

void CVrek1DlgWin32::OnInitDialog() {
    m_ownPrompts.SetOwner(m_hWnd);
    // Puts the constructor's values into the controls before m_commands.OnInitDialog runs and can
    // work with them.
    UpdateData(false);
    win32::SetAppIcon(m_hWnd);
    HMENU menu = GetSystemMenu(m_hWnd, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, win32::IDM_ABOUTBOX, win32::WideFromNarrow(IDS_ABOUTBOX).c_str());
    SendDlgItemMessageW(m_hWnd, IDC_REPORT_LIST, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                        LVS_EX_FULLROWSELECT);
    m_commands.OnInitDialog();
    SetFocus(GetDlgItem(m_hWnd, IDC_REPORT_LIST));
}

namespace {

using Command = void (MainCommands::*)();

// The buttons and the commands they run.
constexpr std::pair<int, Command> kButtonCommands[] = {
    {IDC_SET_POSITION, &MainCommands::OnSetPosition},
    {IDC_TEST, &MainCommands::OnTest},
    {IDC_LOAD_METAR, &MainCommands::OnLoadMetar},
    {IDC_SET_WEATHER, &MainCommands::OnSetWeather},
    {IDC_SAVE_REPORT, &MainCommands::OnSaveReport},
    {IDC_ABOUT, &MainCommands::OnAbout},
};

} // namespace

bool CVrek1DlgWin32::OnCommand(int id, int code) {
    if (id == IDC_AIRPORT) {
        // Writing the edit from code raises EN_CHANGE as well, before the write returns. The flag
        // keeps the window's own writes from counting as the pilot's typing.
        if (code == EN_CHANGE && !m_bExchanging) {
            m_commands.OnAirportChanged();
        }
        return true;
    }
    if (code != BN_CLICKED) {
        return false;
    }
    if (id == IDOK) {
        // OK takes the controls' texts into the values while the controls still exist; Cancel
        // leaves the values as they were.
        UpdateData(true);
    }
    if (id == IDOK || id == IDCANCEL) {
        End(id);
        return true;
    }
    for (const auto& [button, command] : kButtonCommands) {
        if (button == id) {
            (m_commands.*command)();
            return true;
        }
    }
    return false;
}

void CVrek1DlgWin32::End(int result) {
    if (m_bModal) {
        // EndDialog works only for a dialog run by the modal call, so the modeless window is
        // destroyed directly.
        EndDialog(m_hWnd, result);
    } else {
        DestroyWindow(m_hWnd);
    }
}

// The link is joined before anything else goes, so nothing more is posted; what was posted
// and not received goes with the window.
void CVrek1DlgWin32::OnDestroy() {
    m_commands.OnDestroy();
    // Locked only after the link is joined: its thread may be waiting for this mutex in
    // PostNotice, and holding it during the join could deadlock.
    std::lock_guard lock(m_noticeMutex);
    m_notices.clear();
}

void CVrek1DlgWin32::PostNotice(int notice, const LandingResult& result) {
    std::lock_guard lock(m_noticeMutex);
    // Queued before the message is posted, both under one lock, so each message finds its notice
    // and the two orders agree.
    m_notices.emplace_back(notice, result);
    PostMessageW(m_hWnd, win32::UWM_NOTIFY, static_cast<WPARAM>(notice), 0);
}

void CVrek1DlgWin32::OnNotifyMessage() {
    std::pair<int, LandingResult> notice;
    {
        std::lock_guard lock(m_noticeMutex);
        if (m_notices.empty()) {
            return;
        }
        // Moved out so that the lock is free before OnNotify runs; a handler that takes long, or
        // posts a notice itself, then blocks nobody.
        notice = std::move(m_notices.front());
        m_notices.pop_front();
    }
    m_commands.OnNotify(notice.first, notice.second);
}

void CVrek1DlgWin32::ShowAbout() {
    win32::ShowAboutDialog(m_hWnd);
}

Prompts& CVrek1DlgWin32::Pilot() {
    return *m_prompts;
}

// The main window (template 102) as the platform's own dialog: the same controls and commands
// as the Qt window, drawn by the system. It starts the simulator link while it initialises and
// hears from it through UWM_NOTIFY; ending the window ends the link.
#pragma once

#include "app/MainCommands.h"
#include "app/win32/Win32.h"
#include "app/win32/Win32Prompts.h"

#include <array>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace win32 {

// The link thread's notices, posted to the main window. WM_USER+1 is a dialog's own
// DM_SETDEFID, so the notice is the first of the application's messages; what it carries waits
// in the window's queue of notices.
inline constexpr UINT UWM_NOTIFY = WM_APP + 1;

// The About item that the window adds to its system menu.
inline constexpr UINT IDM_ABOUTBOX = 0x0010;

} // namespace win32

class CVrek1DlgWin32 : private MainWindow {
public:
    // Every question to the pilot goes to `prompts`; without one, to the system's boxes.
    explicit CVrek1DlgWin32(Prompts* prompts = nullptr);
    CVrek1DlgWin32(const CVrek1DlgWin32&) = delete;
    CVrek1DlgWin32& operator=(const CVrek1DlgWin32&) = delete;
    ~CVrek1DlgWin32() override;

    // Shows the window modal until OK or Cancel ends it; IDOK or IDCANCEL.
    INT_PTR DoModal();
    // Creates the window, initialised and not yet shown, for a caller with its own message
    // loop; DestroyWindow ends it. Null when it cannot be created.
    HWND Create(HWND owner = nullptr);
    HWND GetSafeHwnd() const { return m_hWnd; }

    void UpdateData(bool saveAndValidate) override;

    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    bool OnCommand(int id, int code);
    void OnNotifyMessage();
    void OnDestroy();
    void End(int result);
    std::string& ValueOf(MainValue which) { return m_values[static_cast<std::size_t>(which)]; }

    std::string Value(MainValue which) const override;
    void SetValue(MainValue which, const std::string& text) override;
    void ShowStatus() override;
    void FillRunways(const std::vector<std::string>& labels) override;
    int SelectedRunway() const override;
    bool IsChecked(int id) const override;
    void Check(int id) override;
    void InitReportList(std::span<const ReportListColumn> columns, int rows) override;
    std::string ReportCell(int row, int column) const override;
    void SetReportCell(int row, int column, const std::string& text) override;
    Prompts& Pilot() override;
    void ShowAbout() override;
    void PostNotice(int notice, const LandingResult& result) override;

    HWND m_hWnd = nullptr;
    bool m_bModal = false;
    bool m_bExchanging = false; // the window writes its controls: no command runs from that
    CWin32Prompts m_ownPrompts;
    Prompts* m_prompts;
    std::array<std::string, 4> m_values; // by MainValue
    std::mutex m_noticeMutex;
    std::deque<std::pair<int, LandingResult>> m_notices; // posted, not yet received
    MainCommands m_commands{*this};
};

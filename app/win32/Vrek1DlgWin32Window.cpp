// What the commands ask of the Win32 main window: its values exchanged with the edits, the
// runway list, the pattern buttons and the report list, through the controls' own messages.
#include "app/win32/DialogControls.h"
#include "app/win32/Vrek1DlgWin32.h"
#include "app/win32/WideText.h"

// Returns the stored text, not what the control shows now; UpdateData(true) must run first to take
// in the pilot's typing.
std::string CVrek1DlgWin32::Value(MainValue which) const {
    return m_values[static_cast<std::size_t>(which)];
}

// Changes only the stored value. The window shows it after UpdateData(false) or, for the status,
// ShowStatus.
void CVrek1DlgWin32::SetValue(MainValue which, const std::string& text) {
    ValueOf(which) = text;
}

// The METAR box is taken in only once the pilot has changed it, so the text as loaded stays
// byte for byte what its file holds until then.
void CVrek1DlgWin32::UpdateData(bool saveAndValidate) {
    // Writing the airport edit sends EN_CHANGE while this still runs, and OnCommand checks this
    // flag to avoid running OnAirportChanged.
    m_bExchanging = true;
    if (saveAndValidate) {
        ValueOf(MainValue::Status) =
            win32::NarrowFromWide(win32::ControlTextOf(m_hWnd, IDC_STATUS));
        if (SendDlgItemMessageW(m_hWnd, IDC_METAR, EM_GETMODIFY, 0, 0) != 0) {
            ValueOf(MainValue::Metar) =
                win32::NarrowFromWide(win32::ControlTextOf(m_hWnd, IDC_METAR));
            // The value and the box now agree, so the next save skips the box until the pilot
            // types again.
            SendDlgItemMessageW(m_hWnd, IDC_METAR, EM_SETMODIFY, FALSE, 0);
        }
        ValueOf(MainValue::Airport) =
            win32::NarrowFromWide(win32::ControlTextOf(m_hWnd, IDC_AIRPORT));
    } else {
        win32::SetControlTextIfDifferent(m_hWnd, IDC_STATUS,
                                         win32::WideFromNarrow(ValueOf(MainValue::Status)));
        win32::SetControlTextIfDifferent(m_hWnd, IDC_METAR,
                                         win32::WideFromNarrow(ValueOf(MainValue::Metar)));
        // Needed even when the text was equal and nothing was written, since the pilot may have
        // typed a change and undone it, leaving the flag set.
        SendDlgItemMessageW(m_hWnd, IDC_METAR, EM_SETMODIFY, FALSE, 0);
        win32::SetControlTextIfDifferent(m_hWnd, IDC_AIRPORT,
                                         win32::WideFromNarrow(ValueOf(MainValue::Airport)));
    }
    m_bExchanging = false;
}

// Touches only the status, so typing in the METAR and airport boxes that has not been taken in yet
// is not overwritten as UpdateData(false) would do.
void CVrek1DlgWin32::ShowStatus() {
    m_bExchanging = true;
    win32::SetControlTextIfDifferent(m_hWnd, IDC_STATUS,
                                     win32::WideFromNarrow(ValueOf(MainValue::Status)));
    m_bExchanging = false;
}

void CVrek1DlgWin32::FillRunways(const std::vector<std::string>& labels) {
    HWND combo = GetDlgItem(m_hWnd, IDC_RUNWAY);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::wstring label = win32::WideFromNarrow(labels[i]);
        const LRESULT entry =
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        // Each entry carries its label's index in `labels`, so SelectedRunway returns that index
        // without relying on the entry's place in the list.
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(entry), static_cast<LPARAM>(i));
    }
    // The first runway becomes the choice. An empty list is left with no selection, which
    // SelectedRunway reports as -1.
    if (!labels.empty()) {
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
    }
}

int CVrek1DlgWin32::SelectedRunway() const {
    HWND combo = GetDlgItem(m_hWnd, IDC_RUNWAY);
    const LRESULT entry = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (entry == CB_ERR) {
        return -1;
    }
    return static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0));
}

bool CVrek1DlgWin32::IsChecked(int id) const {
    return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

void CVrek1DlgWin32::Check(int id) {
    // Marks this one button and leaves the others as they are. It sends no BN_CLICKED, so
    // OnCommand does not see it.
    CheckDlgButton(m_hWnd, id, BST_CHECKED);
}

void CVrek1DlgWin32::InitReportList(std::span<const ReportListColumn> columns, int rows) {
    HWND list = GetDlgItem(m_hWnd, IDC_REPORT_LIST);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // Deleting column 0 moves the next one into its place, so repeating until the call fails
    // removes them all. A second call of this method thus starts from a bare list.
    while (SendMessageW(list, LVM_DELETECOLUMN, 0, 0) != FALSE) {
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A named copy, because pszText wants a writable pointer that stays valid through the
        // message; the list keeps its own copy of the text.
        std::wstring title = win32::WideFromNarrow(columns[i].title);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = columns[i].width;
        column.pszText = title.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    // The rows are made here with empty text because SetReportCell can only fill items that exist:
    // with `rows` at 3, rows 0 to 2 can be written.
    for (int i = 0; i < rows; ++i) {
        wchar_t empty[] = L"";
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = empty;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Reads back what the list holds, through ListViewCell and its limit of 255 characters, so a
// longer text written by SetReportCell returns shortened.
std::string CVrek1DlgWin32::ReportCell(int row, int column) const {
    return win32::NarrowFromWide(
        win32::ListViewCell(GetDlgItem(m_hWnd, IDC_REPORT_LIST), row, column));
}

void CVrek1DlgWin32::SetReportCell(int row, int column, const std::string& text) {
    std::wstring wide = win32::WideFromNarrow(text);
    LVITEMW item{};
    // The column goes in the item and the row in wParam; column 0 is the item's own label.
    item.iSubItem = column;
    item.pszText = wide.data();
    SendDlgItemMessageW(m_hWnd, IDC_REPORT_LIST, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item));
}

/*
 * Fetches a list view's texts across the process boundary: a request structure and a text buffer
 * are placed in the owning process, the list view is asked to fill them, and the text is copied
 * back. ReadListViewRows opens the process and makes one block there, which ReadCell reuses for
 * each cell in turn.
 */
#include "tests/app/win32/probe/RemoteListView.h"

#include <commctrl.h>

namespace probe {

namespace {

// Counts the terminator, so a cell gives at most 255 characters.
constexpr int kTextChars = 256;

// A block of memory inside the list view's process, freed with it.
class RemoteBlock {
public:
    RemoteBlock(HANDLE process, SIZE_T bytes)
        : process_(process), address_(VirtualAllocEx(process, nullptr, bytes,
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteBlock() {
        if (address_ != nullptr) {
            // MEM_RELEASE frees the whole reservation and requires a size of 0.
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    char* address() const { return static_cast<char*>(address_); }

private:
    HANDLE process_;
    void* address_;
};

struct Buffers {
    HANDLE process;
    char* item;    // the LVITEMW the list view fills in
    wchar_t* text; // where it copies the text to
};

bool ReadCell(HWND list, const Buffers& at, int row, int column, std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    // This address is valid only in the other process and must not be dereferenced here. The
    // structure is copied byte for byte, so both processes need the same pointer size.
    item.pszText = at.text;
    item.cchTextMax = kTextChars;
    if (!WriteProcessMemory(at.process, at.item, &item, sizeof item, nullptr)) {
        return false;
    }
    const auto length = static_cast<int>(
        SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(at.item)));
    wchar_t local[kTextChars] = {};
    if (!ReadProcessMemory(at.process, at.text, local, sizeof local, nullptr)) {
        return false;
    }
    // A length outside 1 to 255 gives an empty text.
    text.assign(local, length > 0 && length < kTextChars ? length : 0);
    return true;
}

// Must be called straight after the failing call, before another one replaces the thread's error
// code.
std::string LastError(const char* what) {
    return std::string(what) + " failed, error " + std::to_string(GetLastError());
}

} // namespace

bool ReadListViewRows(HWND list, std::vector<Row>& rows, std::string& error) {
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process == nullptr) {
        error = LastError("OpenProcess");
        return false;
    }
    bool ok = true;
    {
        // The inner scope frees the block while the process handle it needs is still open.
        RemoteBlock block(process, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
        if (block.address() == nullptr) {
            error = LastError("VirtualAllocEx");
            ok = false;
        }
        const Buffers at{process, block.address(),
                         reinterpret_cast<wchar_t*>(block.address() + sizeof(LVITEMW))};
        const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        // After a failed allocation this leaves no rows, and the loops below don't run, so the
        // unusable addresses are never passed on.
        rows.assign(ok ? count : 0, Row(columns > 0 ? columns : 0));
        for (int r = 0; ok && r < count; ++r) {
            for (int c = 0; ok && c < columns; ++c) {
                ok = ReadCell(list, at, r, c, rows[r][c]);
                error = ok ? error : LastError("reading the list view's memory");
            }
        }
    }
    CloseHandle(process);
    return ok;
}

} // namespace probe

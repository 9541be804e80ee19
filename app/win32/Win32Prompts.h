// The program's answers to the logic's questions on Windows: the system's message boxes, its
// open- and save-file dialogs and the checklist, each modal over the main window.
#pragma once

#include "app/win32/Win32.h"
#include "platform/prompts/Prompts.h"

#include <string>

class CWin32Prompts : public Prompts {
public:
    explicit CWin32Prompts(HWND owner = nullptr) : m_owner(owner) {}
    void SetOwner(HWND owner) { m_owner = owner; }

    void MessageBox(const std::string& text) override;
    void ErrorBox(const std::string& text) override;
    std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
    void ShowChecklist(const std::string& ilsFrequency) override;

private:
    HWND m_owner;
};

namespace win32 {

// "Name (*.ext)|*.ext|All Files (*.*)|*.*||" as the file dialogs' filter: the same pairs, each
// string ended by a null and the list by another. Empty for none.
std::wstring DialogFilterOf(const std::string& filter);

} // namespace win32

// How the logic asks the user things. The trainer answers with real boxes and dialogs; tests
// answer from a script. Texts and paths are 8-bit text in the locale's encoding.
#pragma once

#include <optional>
#include <string>

struct FileDialogOptions {
    // Filter in the form "Name (*.ext)|*.ext|All Files (*.*)|*.*||"; empty for none.
    std::string filter;
    // Added to a typed name that has no extension; empty for none.
    std::string defaultExtension;
    std::string initialName;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // The program's standard box: exclamation icon, one OK button, the program's name as caption.
    virtual void MessageBox(const std::string& text) = 0;
    // The same box with a stop icon, for a failure the user must know about.
    virtual void ErrorBox(const std::string& text) = 0;
    // An open-file dialog for an existing file; the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
    // A save-file dialog that does not ask before choosing an existing file.
    virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
    // The pre-landing checklist, modal, showing the runway's ILS frequency.
    virtual void ShowChecklist(const std::string& ilsFrequency) = 0;
};

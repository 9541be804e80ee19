// A Prompts that answers from a script and records everything it was asked, in order, so a test
// can drive logic that talks to the user and check what the user would have seen.
#pragma once

#include "platform/prompts/Prompts.h"

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct PromptRecord {
    enum class Kind { MessageBox, ErrorBox, OpenFile, SaveFile, Checklist };

    Kind kind = Kind::MessageBox;
    std::string text;                  // a box's text, the checklist's ILS frequency
    FileDialogOptions options;         // a file dialog's options
    std::optional<std::string> answer; // what a file dialog answered; nothing for cancel
};

bool operator==(const PromptRecord& a, const PromptRecord& b);
void PrintTo(const PromptRecord& record, std::ostream* out);

class ScriptedPrompts : public Prompts {
public:
    // Answers for the coming dialogs, in order: a path, or nothing to cancel. A dialog with no
    // answer left is cancelled, so a test never waits on a dialog.
    void QueueOpenFile(std::optional<std::string> answer);
    void QueueSaveFile(std::optional<std::string> answer);

    // Everything asked so far, in order.
    const std::vector<PromptRecord>& Shown() const { return shown; }
    // The texts of the message and error boxes, in order.
    std::vector<std::string> BoxTexts() const;
    void ClearShown() { shown.clear(); }

    void MessageBox(const std::string& text) override;
    void ErrorBox(const std::string& text) override;
    std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
    void ShowChecklist(const std::string& ilsFrequency) override;

private:
    std::optional<std::string> Answer(PromptRecord::Kind kind, const FileDialogOptions& options,
                                      std::deque<std::optional<std::string>>& answers);

    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<PromptRecord> shown;
};

#include "platform/prompts/ScriptedPrompts.h"

namespace {

const char* KindName(PromptRecord::Kind kind) {
    switch (kind) {
    case PromptRecord::Kind::MessageBox:
        return "MessageBox";
    case PromptRecord::Kind::ErrorBox:
        return "ErrorBox";
    case PromptRecord::Kind::OpenFile:
        return "OpenFile";
    case PromptRecord::Kind::SaveFile:
        return "SaveFile";
    case PromptRecord::Kind::Checklist:
        return "Checklist";
    }
    return "?";
}

} // namespace

bool operator==(const PromptRecord& a, const PromptRecord& b) {
    return a.kind == b.kind && a.text == b.text && a.options.filter == b.options.filter &&
           a.options.defaultExtension == b.options.defaultExtension &&
           a.options.initialName == b.options.initialName && a.answer == b.answer;
}

void PrintTo(const PromptRecord& record, std::ostream* out) {
    *out << KindName(record.kind) << "{\"" << record.text << "\"";
    if (record.kind == PromptRecord::Kind::OpenFile ||
        record.kind == PromptRecord::Kind::SaveFile) {
        *out << ", filter \"" << record.options.filter << "\", extension \""
             << record.options.defaultExtension << "\", name \"" << record.options.initialName
             << "\", answer " << (record.answer ? "\"" + *record.answer + "\"" : "cancel");
    }
    *out << "}";
}

void ScriptedPrompts::QueueOpenFile(std::optional<std::string> answer) {
    openAnswers.push_back(std::move(answer));
}

void ScriptedPrompts::QueueSaveFile(std::optional<std::string> answer) {
    saveAnswers.push_back(std::move(answer));
}

std::vector<std::string> ScriptedPrompts::BoxTexts() const {
    std::vector<std::string> texts;
    for (const PromptRecord& record : shown) {
        if (record.kind == PromptRecord::Kind::MessageBox ||
            record.kind == PromptRecord::Kind::ErrorBox) {
            texts.push_back(record.text);
        }
    }
    return texts;
}

void ScriptedPrompts::MessageBox(const std::string& text) {
    shown.push_back({PromptRecord::Kind::MessageBox, text, {}, std::nullopt});
}

void ScriptedPrompts::ErrorBox(const std::string& text) {
    shown.push_back({PromptRecord::Kind::ErrorBox, text, {}, std::nullopt});
}

std::optional<std::string> ScriptedPrompts::OpenFile(const FileDialogOptions& options) {
    return Answer(PromptRecord::Kind::OpenFile, options, openAnswers);
}

std::optional<std::string> ScriptedPrompts::SaveFile(const FileDialogOptions& options) {
    return Answer(PromptRecord::Kind::SaveFile, options, saveAnswers);
}

void ScriptedPrompts::ShowChecklist(const std::string& ilsFrequency) {
    shown.push_back({PromptRecord::Kind::Checklist, ilsFrequency, {}, std::nullopt});
}

std::optional<std::string>
ScriptedPrompts::Answer(PromptRecord::Kind kind, const FileDialogOptions& options,
                        std::deque<std::optional<std::string>>& answers) {
    std::optional<std::string> answer;
    if (!answers.empty()) {
        answer = std::move(answers.front());
        answers.pop_front();
    }
    shown.push_back({kind, "", options, answer});
    return answer;
}

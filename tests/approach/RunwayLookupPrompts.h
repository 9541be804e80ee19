// What the runway lookup's tests expect of it: the runways it left in the table, and the boxes
// and dialogs it showed.
#pragma once

#include "approach/Approach.h"
#include "platform/prompts/ScriptedPrompts.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::string> TableLabels() {
    std::vector<std::string> labels;
    for (const RunwayRecord& r : GetRunwayTable()) {
        labels.push_back(r.label);
    }
    return labels;
}

inline PromptRecord Box(const std::string& text) {
    return {PromptRecord::Kind::MessageBox, text, {}, std::nullopt};
}

// The dialog after a missing runway file: no filter, no extension, no initial name.
inline PromptRecord DataFileDialog(std::optional<std::string> answer) {
    return {PromptRecord::Kind::OpenFile, "", {}, std::move(answer)};
}

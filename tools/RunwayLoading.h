// The runway lookup as the window runs it, for the command line: boxes go to standard error
// and no dialog is offered, so a missing file ends the lookup.
#pragma once

#include "approach/Approach.h"

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

class StandardErrorPrompts : public Prompts {
public:
    void MessageBox(const std::string& text) override { Print(text); }
    void ErrorBox(const std::string& text) override { Print(text); }
    std::optional<std::string> OpenFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogOptions&) override { return std::nullopt; }
    void ShowChecklist(const std::string&) override {}

private:
    static void Print(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// Fills the runway table with airport `codeText` from `file`. Returns the exit code: 0 when
// found (also when the airport has more runway ends than one airport can, which is said on
// standard error: the table then holds the first ones, as the trainer's does), 1 when the
// airport is not in the file, 2 for a bad code or a file that cannot be opened.
inline int LoadRunwaysForTool(const char* file, const char* codeText) {
    std::setlocale(LC_CTYPE, ""); // characters are counted as the pilot's locale writes them
    const std::optional<std::string> code = AirportCodeFromText(codeText);
    if (!code) {
        std::fprintf(stderr, "vrek-tool: CODE must have four characters, not \"%s\"\n", codeText);
        return 2;
    }
    StandardErrorPrompts prompts;
    switch (LoadRunways(*code, prompts, file)) {
    case RunwayLookup::Found:
        return 0;
    case RunwayLookup::Cut:
        std::fprintf(stderr,
                     "vrek-tool: %s lists more than %zu runway ends for %s; only the first %zu "
                     "are read, as the trainer reads them\n",
                     file, kMaxRunwaysPerAirport, code->c_str(), kMaxRunwaysPerAirport);
        return 0;
    case RunwayLookup::NotFound:
        return 1;
    case RunwayLookup::NoDataFile:
        return 2;
    }
    return 2;
}

#include "approach/RunwayTableAccess.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr int kLineSize = 1024; // at most 1023 characters and the terminator

// The open-file loop: "r4.csv" (or the given path) first, then whatever the pilot picks, for
// this lookup only. Cancelling gives up rather than asking forever.
File OpenRunwayFile(const std::string& path, Prompts& prompts) {
    File file(std::fopen(path.c_str(), "r"));
    while (!file) {
        prompts.MessageBox("Cannot open data file! [" + path + "]");
        const std::optional<std::string> chosen = prompts.OpenFile(FileDialogOptions{});
        if (!chosen) {
            return nullptr;
        }
        file.reset(std::fopen(chosen->c_str(), "r"));
    }
    return file;
}

// Reads the next line without its line feed (and a carriage return right before it). A longer
// line keeps its first 1023 characters; the rest, up to its line feed, is skipped so that it is
// never taken for a line of its own. False at the end of the file or on a read error.
bool ReadRunwayLine(std::FILE* file, char (&line)[kLineSize]) {
    line[kLineSize - 1] = 'x'; // fgets overwrites it only when the line fills the buffer
    if (std::fgets(line, kLineSize, file) == nullptr) {
        return false;
    }
    std::size_t length = std::strlen(line);
    bool endsAtLineFeed = length > 0 && line[length - 1] == '\n';
    if (endsAtLineFeed) {
        line[--length] = '\0';
    } else if (line[kLineSize - 1] == '\0' && line[kLineSize - 2] != '\n') {
        int c = std::getc(file);
        endsAtLineFeed = c == '\n';
        while (c != '\n' && c != EOF) {
            c = std::getc(file);
        }
    }
    if (endsAtLineFeed && length > 0 && line[length - 1] == '\r') {
        line[--length] = '\0';
    }
    return true;
}

bool ScanRunwayFile(std::FILE* file, const std::string& code, RunwayTable& table) {
    table.clear();
    bool matched = false;
    char line[kLineSize];
    while (ReadRunwayLine(file, line)) {
        if (std::strncmp(line, code.c_str(), code.size()) == 0) {
            matched = true;
            table.push_back(ParseRunwayLine(line));
        } else if (matched) {
            break; // the airport's lines are over
        }
        if (std::feof(file) || std::ferror(file)) {
            break;
        }
    }
    return matched;
}

} // namespace

RunwayLookup LoadRunways(const std::string& code, Prompts& prompts, const std::string& path) {
    const File file = OpenRunwayFile(path, prompts);
    if (!file) {
        return RunwayLookup::NoDataFile;
    }
    if (!ScanRunwayFile(file.get(), code, MutableRunwayTable())) {
        prompts.MessageBox("Cannot find airport!");
        return RunwayLookup::NotFound;
    }
    return RunwayLookup::Found;
}

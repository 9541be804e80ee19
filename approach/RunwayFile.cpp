#include "approach/RunwayTableAccess.h"
#include "platform/files/RegularFile.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr int kLineSize = 1024; // at most 1023 characters and the terminator

// Only a regular file is read: a FIFO would hold the window until someone writes to it, and a
// device such as /dev/zero never ends. A regular file is bounded by its size.
File OpenRunwayStream(const std::string& path) {
    const int fd = platform::files::OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        close(fd);
    }
    return File(file);
}

// The open-file loop: "r4.csv" (or the given path) first, then whatever the pilot picks, for
// this lookup only. Cancelling gives up rather than asking forever.
File OpenRunwayFile(const std::string& path, Prompts& prompts) {
    File file = OpenRunwayStream(path);
    while (!file) {
        prompts.MessageBox("Cannot open data file! [" + path + "]");
        const std::optional<std::string> chosen = prompts.OpenFile(FileDialogOptions{});
        if (!chosen) {
            return nullptr;
        }
        file = OpenRunwayStream(*chosen);
    }
    return file;
}

// Reads the next line into `line`, its line feed left in place. A longer line keeps its first
// 1023 characters; the rest, up to its line feed, is skipped so that it is never taken for a
// line of its own. False at the end of the file or on a read error, which end the scan alike.
bool ReadRunwayLine(std::FILE* file, char (&line)[kLineSize]) {
    line[kLineSize - 1] = 'x'; // fgets overwrites it only when the line fills the buffer
    if (std::fgets(line, kLineSize, file) == nullptr) {
        return false;
    }
    if (line[kLineSize - 1] == '\0' && line[kLineSize - 2] != '\n') {
        int c = std::getc(file);
        if (c == '\n' && line[kLineSize - 2] == '\r') {
            line[kLineSize - 2] = '\0';
        }
        while (c != '\n' && c != EOF) {
            c = std::getc(file);
        }
    }
    return true;
}

// Removes the line feed and a carriage return right before it.
void TrimLineEnd(char* line) {
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') {
        line[--length] = '\0';
        if (length > 0 && line[length - 1] == '\r') {
            line[--length] = '\0';
        }
    }
}

bool StartsWithCode(const char* line, const std::string& code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (line[i] == '\0' || line[i] != code[i]) {
            return false;
        }
    }
    return true;
}

// Compares the line's first characters with the code, byte by byte. Only lines that may match
// are trimmed, so that the scan of the other airports costs no more than reading them.
bool LineMatches(char* line, const std::string& code) {
    if (!StartsWithCode(line, code)) {
        return false;
    }
    TrimLineEnd(line);
    return StartsWithCode(line, code);
}

bool ScanRunwayFile(std::FILE* file, const std::string& code, RunwayTable& table) {
    table.clear();
    bool matched = false;
    char line[kLineSize];
    while (ReadRunwayLine(file, line)) {
        if (LineMatches(line, code)) {
            matched = true;
            table.push_back(ParseRunwayLine(line));
        } else if (matched) {
            break; // the airport's lines are over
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

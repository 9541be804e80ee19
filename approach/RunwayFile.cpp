#include "approach/RunwayLineReader.h"
#include "approach/RunwayTableAccess.h"
#include "platform/files/File.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace {

using platform::files::Access;
using platform::files::OpenFile;

// The open-file loop: "r4.csv" (or the given path) first, then whatever the pilot picks, for
// this lookup only. Cancelling gives up rather than asking forever. Only a regular file is read:
// a FIFO would hold the window until someone writes to it, and a device never ends.
std::unique_ptr<OpenFile> OpenRunwayFile(const std::string& path, Prompts& prompts) {
    auto file = std::make_unique<OpenFile>(path, Access::Read);
    while (!file->IsOpen()) {
        prompts.MessageBox("Cannot open data file! [" + path + "]");
        const std::optional<std::string> chosen = prompts.OpenFile(FileDialogOptions{});
        if (!chosen) {
            return nullptr;
        }
        file = std::make_unique<OpenFile>(*chosen, Access::Read);
    }
    return file;
}

// Compares the line's first characters with the code, byte by byte, as far as the line's
// terminated text goes: a line shorter than the code, or with a NUL byte before its end,
// does not match.
bool LineMatches(std::string_view line, const std::string& code) {
    if (line.size() < code.size() || line.compare(0, code.size(), code) != 0) {
        return false;
    }
    return code.find('\0') == std::string::npos;
}

RunwayRecord ParseLine(std::string_view line) {
    char buffer[kRunwayLineSize];
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\0';
    return ParseRunwayLine(buffer);
}

bool ScanRunwayFile(platform::files::Handle fd, const std::string& code, RunwayTable& table) {
    table.clear();
    bool matched = false;
    RunwayLineReader reader(fd, kRunwayReadBlock);
    std::string_view line;
    // Until the airport's first line, only lines that begin with its first character count.
    while ((matched || code.empty() || reader.SkipToLineStartingWith(code[0])) &&
           reader.Next(line)) {
        if (LineMatches(line, code)) {
            matched = true;
            table.push_back(ParseLine(line));
        } else if (matched) {
            break; // the airport's lines are over
        }
    }
    return matched;
}

} // namespace

RunwayLookup LoadRunways(const std::string& code, Prompts& prompts, const std::string& path) {
    const std::unique_ptr<OpenFile> file = OpenRunwayFile(path, prompts);
    if (!file) {
        return RunwayLookup::NoDataFile;
    }
    if (!ScanRunwayFile(file->Get(), code, MutableRunwayTable())) {
        prompts.MessageBox("Cannot find airport!");
        return RunwayLookup::NotFound;
    }
    return RunwayLookup::Found;
}

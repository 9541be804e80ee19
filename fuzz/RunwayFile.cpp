// Feeds arbitrary bytes, as a runway file, to the line reader and to the airport lookup that
// scans with it. The first byte sets the reader's block size, so lines straddle block ends in
// every way; the next four are the airport code the lookup looks for. Every line the reader
// hands out must fit the line buffer and hold no line feed; every runway the lookup keeps must
// come from a line of that airport, and no more of them than the file has lines.
#include "MemFile.h"
#include "approach/Approach.h"
#include "approach/RunwayLineReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// Answers as a pilot who cancels every dialog.
class CancellingPrompts final : public Prompts {
public:
    void MessageBox(const std::string&) override {}
    void ErrorBox(const std::string&) override {}
    std::optional<std::string> OpenFile(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> SaveFile(const FileDialogOptions&) override { return {}; }
    void ShowChecklist(const std::string&) override {}
};

// The lines the reader hands out, each checked; with `skipTo` (two bytes), only from the first
// line that may begin with it, which begins with its first byte at least.
std::size_t ReadLines(const MemFile& file, std::size_t block, std::string_view skipTo) {
    ::lseek(file.Descriptor(), 0, SEEK_SET);
    RunwayLineReader reader(file.Descriptor(), block);
    std::size_t lines = 0;
    if (!skipTo.empty() && !reader.SkipToLineStartingWith(skipTo)) {
        return 0;
    }
    for (std::string_view line; reader.Next(line); ++lines) {
        Check(line.size() < kRunwayLineSize && line.find('\n') == std::string_view::npos);
        // A line feed begins the empty line after it, and a carriage return the empty line it
        // ends, so skipping to either stops at an empty line.
        Check(lines > 0 || skipTo.empty() ||
              (line.empty() ? skipTo[0] == '\n' || skipTo[0] == '\r' : line[0] == skipTo[0]));
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return 0;
    }
    const std::size_t block = 2 * kRunwayLineSize + data[0] * 61;
    const std::string code(reinterpret_cast<const char*>(data + 1), 4);
    const MemFile file(data + 5, size - 5);

    const std::size_t lines = ReadLines(file, block, {});
    ReadLines(file, block, std::string_view(code).substr(0, 2));

    CancellingPrompts prompts;
    ResetRunwayTableForTest();
    const RunwayLookup found = LoadRunways(code, prompts, file.Path());
    const RunwayTable& table = GetRunwayTable();
    Check(found != RunwayLookup::NoDataFile);
    Check((found != RunwayLookup::NotFound) == !table.empty());
    Check(table.size() <= lines && table.size() <= kMaxRunwaysPerAirport);
    Check(found != RunwayLookup::Cut || table.size() == kMaxRunwaysPerAirport);
    for (const RunwayRecord& record : table) {
        Check(record.label.size() < kRunwayLineSize);
    }
    ResetRunwayTableForTest();
    return 0;
}

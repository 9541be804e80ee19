#include "landing/LandingReport.h"
#include "platform/files/File.h"

// One append places the whole block at the end of the file, so two programs appending to the
// same file never interleave their lines. The lines end as the platform's own text files do.
// The block is then flushed to the disk, so a power cut after the landing cannot take it back.
bool AppendReportBlock(const std::string& path, std::string_view block) {
    platform::files::OpenFile file(path, platform::files::Access::Append);
    if (!file.IsOpen()) {
        return false;
    }
    const bool whole =
        platform::files::AppendWhole(file.Get(), platform::files::NativeLineEnds(block));
    const bool flushed = whole && platform::files::FlushToDisk(file.Get());
    return file.Release() && flushed;
}

// The report file reaches the disk after each block: this program's own fsync stands in front
// of the C library's, notes which file it flushed and how long that file then was, and can fail.
#include "landing/Landing.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Flush {
    ino_t inode;
    off_t size;
    bool operator==(const Flush&) const = default;
};

void PrintTo(const Flush& flush, std::ostream* out) {
    *out << "inode " << flush.inode << " at " << flush.size << " bytes";
}

std::vector<Flush> g_flushes;
int g_flushError = 0; // the errno of a failing flush; 0 flushes

int LibraryFsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

Flush FileAt(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return {status.st_ino, status.st_size};
}

class ReportFileSync : public ::testing::Test {
protected:
    void SetUp() override {
        g_flushes.clear();
        g_flushError = 0;
    }

    std::vector<Flush> FlushesOf(const std::filesystem::path& path) const {
        std::vector<Flush> of;
        for (const Flush& flush : g_flushes) {
            if (flush.inode == FileAt(path).inode) {
                of.push_back(flush);
            }
        }
        return of;
    }

    vrektest::TempFolder folder;
    const std::string block = BuildReportFileBlock(LandingResult{});
};

TEST_F(ReportFileSync, EachBlockIsFlushedOnceWhenWholeInTheFile) {
    const std::filesystem::path path = folder.File("LandingReport.txt");
    ASSERT_TRUE(AppendReportBlock(path.string(), block));
    const Flush first = FileAt(path);
    ASSERT_TRUE(AppendReportBlock(path.string(), block));
    const Flush second = FileAt(path);
    EXPECT_EQ(first.size, static_cast<off_t>(block.size()));
    EXPECT_EQ(FlushesOf(path), (std::vector<Flush>{first, second}));
}

TEST_F(ReportFileSync, AFlushThatFailsIsAFailedAppend) {
    const std::filesystem::path path = folder.File("LandingReport.txt");
    g_flushError = EIO;
    EXPECT_FALSE(AppendReportBlock(path.string(), block));
    EXPECT_EQ(FlushesOf(path).size(), 1u);
}

} // namespace

// Found before the C library's by every call in this program, the report file's included.
extern "C" int fsync(int fd) {
    struct stat status {};
    if (fstat(fd, &status) == 0) {
        g_flushes.push_back({status.st_ino, status.st_size});
    }
    if (g_flushError != 0) {
        errno = g_flushError;
        return -1;
    }
    return LibraryFsync(fd);
}

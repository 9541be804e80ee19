// The report file when something other than a writable regular file stands at its path, and
// when the file system fills up: a block is whole in the file or not there, and nothing waits.
#include "landing/Landing.h"
#include "tests/approach/TempFolder.h"
#include "tests/support/FileTraps.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SampleBlock() {
    LandingResult result;
    for (int i = 0; i < LandingResult::kRows; ++i) {
        result.rows[i] = {"value " + std::to_string(i), "Great!"};
    }
    return BuildReportFileBlock(result);
}

// What stands at the report path, made in a fresh folder; `reader` is kept open for the test.
struct ReportPathCase {
    const char* name;
    std::function<std::string(const TempFolder&, int& reader)> make;
};

void PrintTo(const ReportPathCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Fifo(const TempFolder& folder) {
    const fs::path path = folder.Path() / "LandingReport.txt";
    EXPECT_TRUE(vrektest::MakeFifo(path));
    return path.string();
}

std::string Device(const char* path) {
    if (!fs::exists(path)) {
        ADD_FAILURE() << "no " << path << " here";
    }
    return path;
}

class ReportFileRefused : public ::testing::TestWithParam<ReportPathCase> {};

TEST_P(ReportFileRefused, FailsAtOnceAndWritesNothing) {
    TempFolder folder;
    int reader = -1;
    const std::string path = GetParam().make(folder, reader);
    bool appended = true;
    {
        vrektest::FifoRelease release(path);
        appended = AppendReportBlock(path, SampleBlock());
        EXPECT_FALSE(release.Released()) << "the write waited on the FIFO";
    }
    EXPECT_FALSE(appended);
    if (reader >= 0) {
        char byte;
        EXPECT_LE(read(reader, &byte, 1), 0) << "the reader of the FIFO got a part of the block";
        close(reader);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReportFileKinds, ReportFileRefused,
    ::testing::Values(
        ReportPathCase{"AFifoNobodyReads", [](const TempFolder& f, int&) { return Fifo(f); }},
        ReportPathCase{"AFifoWithAReader",
                       [](const TempFolder& f, int& reader) {
                           const std::string path = Fifo(f);
                           reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                           EXPECT_GE(reader, 0);
                           return path;
                       }},
        ReportPathCase{"ALinkToAFifo",
                       [](const TempFolder& f, int&) {
                           const fs::path link = f.Path() / "link.txt";
                           fs::create_symlink(Fifo(f), link);
                           return link.string();
                       }},
        ReportPathCase{"AFolder", [](const TempFolder& f, int&) { return f.Path().string(); }},
        ReportPathCase{"TheFullDevice",
                       [](const TempFolder&, int&) { return Device("/dev/full"); }},
        ReportPathCase{"TheNullDevice",
                       [](const TempFolder&, int&) { return Device("/dev/null"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportFileKinds, ALinkToARegularFileAppendsToThatFile) {
    TempFolder folder;
    const std::string target = folder.Write("landings.txt", "earlier\n");
    const fs::path link = folder.Path() / "LandingReport.txt";
    fs::create_symlink(target, link);
    EXPECT_TRUE(AppendReportBlock(link.string(), SampleBlock()));
    EXPECT_EQ(Contents(target), "earlier\n" + SampleBlock());
    EXPECT_TRUE(fs::is_symlink(link));
}

// Runs the appends in a child with a tmpfs of `bytes` at `<folder>/fs`, the report file
// holding `earlier`; the child leaves in `<folder>/answers` what each append answered and in
// `<folder>/report` what the report file then held.
std::optional<std::string> AppendOnPrivateFileSystem(const TempFolder& folder, std::size_t bytes,
                                                     bool readOnly, const std::string& earlier,
                                                     const std::vector<std::string>& blocks) {
    const fs::path mountPoint = folder.Path() / "fs";
    fs::create_directories(mountPoint);
    const std::string report = (mountPoint / "LandingReport.txt").string();
    return vrektest::RunOnPrivateFileSystem(
        {mountPoint, bytes, readOnly}, [&] { std::ofstream(report, std::ios::binary) << earlier; },
        [&] {
            std::string answers;
            for (const std::string& block : blocks) {
                answers += AppendReportBlock(report, block) ? "written\n" : "failed\n";
            }
            std::ofstream(folder.Path() / "answers", std::ios::binary) << answers;
            std::ofstream(folder.Path() / "report", std::ios::binary) << Contents(report);
        });
}

TEST(ReportFileKinds, OnAFullFileSystemABlockIsWholeOrNotThere) {
    TempFolder folder;
    constexpr std::size_t kSize = 8192; // two pages; the earlier text leaves 292 bytes free
    const std::string earlier(kSize - 292, 'e');
    const std::string block = SampleBlock(); // does not fit
    const std::string small = "a short block\n";
    ASSERT_GT(block.size(), 292u);
    if (auto why = AppendOnPrivateFileSystem(folder, kSize, false, earlier, {block, small})) {
        GTEST_SKIP() << *why;
    }
    EXPECT_EQ(Contents(folder.Path() / "answers"), "failed\nwritten\n");
    const std::string report = Contents(folder.Path() / "report");
    EXPECT_EQ(report.size(), earlier.size() + small.size());
    EXPECT_TRUE(report == earlier + small)
        << "the file ends in \"" << report.substr(std::min(report.size(), earlier.size() - 8))
        << "\"";
}

TEST(ReportFileKinds, OnAReadOnlyFileSystemNothingIsWritten) {
    TempFolder folder;
    if (auto why = AppendOnPrivateFileSystem(folder, 65536, true, "earlier\n", {SampleBlock()})) {
        GTEST_SKIP() << *why;
    }
    EXPECT_EQ(Contents(folder.Path() / "answers"), "failed\n");
    EXPECT_EQ(Contents(folder.Path() / "report"), "earlier\n");
}

} // namespace

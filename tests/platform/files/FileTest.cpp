// The program's file calls, the same on every platform: what counts as a missing file, what is
// refused for being no regular file, whole appends and the platform's line ends.
#include "platform/files/File.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using platform::files::Access;
using platform::files::OpenFailure;
using platform::files::OpenFile;

std::string Contents(const std::filesystem::path& path) {
    // Binary mode hands back the stored bytes on Windows too, where text mode would turn "\r\n"
    // into "\n" and hide what was really written.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects the file chunk by chunk until Read returns 0 for the end or a negative count for a
// failure. Both stop the loop, so the check after it tells a complete result from one cut short.
std::string ReadAll(const OpenFile& file) {
    std::string out;
    char chunk[7]; // small, so a file takes several reads
    std::ptrdiff_t n;
    while ((n = platform::files::Read(file.Get(), chunk, sizeof chunk)) > 0) {
        out.append(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(n, 0) << "a read failed";
    return out;
}

#ifdef _WIN32
// A path that can be opened on this platform and yet names no regular file, so its refusal must
// come from a check of the file's kind.
constexpr const char* kDevice = "NUL";
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kDevice = "/dev/null";
constexpr const char* kLineEnd = "\n";
#endif

TEST(File, ReadsARegularFileToItsEnd) {
    vrektest::TempFolder folder;
    constexpr char kBytes[] = "KSEA,16L\r\nKSEA,16C\n\0tail";
    // The length is given because building from the pointer alone would stop at the embedded zero.
    // The array has 25 bytes with its terminator, so 24 are stored, and chunks of 7 need at least
    // four reads.
    const std::string bytes(kBytes, sizeof kBytes - 1);
    const OpenFile file(folder.Write("runways.csv", bytes), Access::Read);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(ReadAll(file), bytes); // as stored: no line-end translation, no stop at a zero byte
}

// The path is a function because the temporary folder exists only once the test body runs; the
// lambdas capture nothing, so they convert to this plain pointer.
struct RefusedCase {
    const char* name;
    std::string (*path)(const vrektest::TempFolder&);
    Access access;
    bool missing;
    const char* text; // a reason the message names, or nullptr for the platform's own wording
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class FileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(FileRefused, FailsWithItsReasonAndMakesNothing) {
    vrektest::TempFolder folder;
    const std::string path = GetParam().path(folder);
    OpenFailure failure;
    const OpenFile file(path, GetParam().access, &failure);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(failure.missing, GetParam().missing);
    EXPECT_FALSE(failure.text.empty());
    if (GetParam().text != nullptr) {
        EXPECT_EQ(failure.text, GetParam().text);
    }
    // The folder starts empty and the default-constructed iterator is the end, so the distance
    // counts entries. This matters most for Append, which creates a missing file when its folder
    // exists.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0)
        << "the open left something in the folder";
}

INSTANTIATE_TEST_SUITE_P(
    File, FileRefused,
    ::testing::Values(RefusedCase{"AMissingFile",
                                  [](const vrektest::TempFolder& f) {
                                      return f.File("absent.csv").string();
                                  },
                                  Access::Read, true, nullptr},
                      RefusedCase{"AFileInAMissingFolder",
                                  [](const vrektest::TempFolder& f) {
                                      // Append may create a file but not the folder above it, so
                                      // this still counts as missing.
                                      return (f.File("absent") / "r.txt").string();
                                  },
                                  Access::Append, true, nullptr},
                      RefusedCase{"AFolderToRead",
                                  [](const vrektest::TempFolder& f) { return f.Path().string(); },
                                  Access::Read, false, nullptr},
                      RefusedCase{"AFolderToAppendTo",
                                  [](const vrektest::TempFolder& f) { return f.Path().string(); },
                                  Access::Append, false, nullptr},
                      RefusedCase{"TheNullDevice",
                                  [](const vrektest::TempFolder&) { return std::string(kDevice); },
                                  Access::Read, false, "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(File, AppendsWholeBlocksAfterWhatWasThereAndCreatesAMissingFile) {
    vrektest::TempFolder folder;
    const std::filesystem::path existing = folder.Write("report.txt", "earlier\n");
    const std::filesystem::path created = folder.File("new.txt");
    for (const std::filesystem::path& path : {existing, created}) {
        // Each block gets its own open. For new.txt the first pass creates the file and the second
        // must find it and add to it, so an open that truncated would lose "one\n".
        for (const char* block : {"one\n", "two\n"}) {
            OpenFile file(path.string(), Access::Append);
            ASSERT_TRUE(file.IsOpen()) << path;
            EXPECT_TRUE(platform::files::AppendWhole(file.Get(), block));
            EXPECT_TRUE(file.Release());
        }
    }
    // The line ends here are a bare "\n" on Windows as well: appending writes the block as given,
    // and translation is left to NativeLineEnds.
    EXPECT_EQ(Contents(existing), "earlier\none\ntwo\n");
    EXPECT_EQ(Contents(created), "one\ntwo\n");
}

TEST(File, TextTakesThePlatformsLineEnds) {
    // A std::string, since two plain character pointers can't be joined with +.
    const std::string end = kLineEnd;
    // Two breaks in a row are each converted: with "\r\n" the result is "a\r\nb\r\n\r\nc", while
    // with "\n" the text comes back unchanged.
    EXPECT_EQ(platform::files::NativeLineEnds("a\nb\n\nc"), "a" + end + "b" + end + end + "c");
    EXPECT_EQ(platform::files::NativeLineEnds(""), "");
    EXPECT_EQ(platform::files::NativeLineEnds("no end"), "no end");
}

} // namespace

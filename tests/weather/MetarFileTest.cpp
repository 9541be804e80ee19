#include "platform/prompts/ScriptedPrompts.h"
#include "tests/approach/TempFolder.h"
#include "tests/support/FileTraps.h"
#include "weather/Weather.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = PromptRecord::Kind;

std::string Pattern(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>('A' + i % 26);
    }
    return bytes;
}

TEST(ReadMetarFile, TakesTheFirst4096BytesUpToAZeroByte) {
    const struct {
        const char* name;
        std::string bytes;
        std::string metar;
    } cases[] = {
        {"empty file", "", ""},
        {"plain", "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992",
         "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992"},
        {"several lines kept", "RKSI 1200Z 27010KT\r\n9999 FEW030\n15/10 Q1013\n",
         "RKSI 1200Z 27010KT\r\n9999 FEW030\n15/10 Q1013\n"},
        {"zero byte at offset 10", std::string("0123456789\0ABC", 14), "0123456789"},
        {"exactly 4096 bytes", Pattern(4096), Pattern(4096)},
        {"5000 bytes", Pattern(5000), Pattern(4096)},
        {"narrow bytes as they are", "\xE4\xF6 8-bit", "\xE4\xF6 8-bit"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Write("weather.metar", c.bytes);
        EXPECT_EQ(ReadMetarFile(path), c.metar) << c.name;
    }
}

TEST(ReadMetarFile, NothingForAFileThatCannotBeRead) {
    TempFolder folder;
    EXPECT_FALSE(ReadMetarFile((folder.Path() / "missing.metar").string()));
    EXPECT_FALSE(ReadMetarFile(folder.Path().string())); // a folder opens but cannot be read
}

PromptRecord MetarDialog(std::optional<std::string> answer) {
    FileDialogOptions options;
    options.filter = "Metar Files (*.metar)|*.metar|All Files (*.*)|*.*||";
    options.defaultExtension = "metar";
    options.initialName = "*.metar";
    return {Kind::OpenFile, "", options, std::move(answer)};
}

TEST(OnLoadMetar, ReadsTheChosenFile) {
    TempFolder folder;
    ScriptedPrompts prompts;
    const std::string path = folder.Write("rksi.metar", "RKSI 1200Z 27010KT\n");
    prompts.QueueOpenFile(path);
    EXPECT_EQ(OnLoadMetar(prompts), "RKSI 1200Z 27010KT\n");
    EXPECT_EQ(prompts.Shown(), std::vector<PromptRecord>{MetarDialog(path)});
}

TEST(OnLoadMetar, CancellingChangesNothing) {
    ScriptedPrompts prompts;
    prompts.QueueOpenFile(std::nullopt);
    EXPECT_FALSE(OnLoadMetar(prompts));
    EXPECT_EQ(prompts.Shown(), std::vector<PromptRecord>{MetarDialog(std::nullopt)});
}

TEST(OnLoadMetar, AFileThatCannotBeOpenedIsNamedInAnErrorBox) {
    TempFolder folder;
    ScriptedPrompts prompts;
    const std::string path = (folder.Path() / "removed.metar").string();
    prompts.QueueOpenFile(path);
    EXPECT_FALSE(OnLoadMetar(prompts));
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[1].kind, Kind::ErrorBox);
    EXPECT_NE(prompts.Shown()[1].text.find(path), std::string::npos) << prompts.Shown()[1].text;
}

// A FIFO, a folder or an endless device chosen as the METAR file is refused at once and named.
class MetarFileNotAFile : public ::testing::TestWithParam<vrektest::NotAFileCase> {};

TEST_P(MetarFileNotAFile, IsRefusedAtOnceAndNamed) {
    TempFolder folder;
    const std::string path = vrektest::MakeNotAFile(GetParam().kind, folder.Path(), "x.metar");
    ScriptedPrompts prompts;
    prompts.QueueOpenFile(path);
    std::optional<std::string> metar;
    {
        vrektest::FifoRelease release(path);
        metar = OnLoadMetar(prompts);
        EXPECT_FALSE(release.Released()) << "the load waited on the FIFO";
    }
    EXPECT_FALSE(metar) << "loaded \"" << metar.value_or("") << "\"";
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[1].kind, Kind::ErrorBox);
    EXPECT_EQ(prompts.Shown()[1].text, "Cannot open METAR file! [" + path + "]");
}

INSTANTIATE_TEST_SUITE_P(ReadMetarFile, MetarFileNotAFile,
                         ::testing::ValuesIn(vrektest::kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadMetarFile, ALinkToARegularFileIsRead) {
    TempFolder folder;
    const std::string target = folder.Write("rksi.metar", "RKSI 1200Z 27010KT");
    const std::filesystem::path link = folder.Path() / "today.metar";
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ(ReadMetarFile(link.string()), "RKSI 1200Z 27010KT");
}

} // namespace

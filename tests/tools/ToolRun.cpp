#include "tests/tools/ToolRun.h"

#include "tests/support/BuildTree.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string SourcePath(const std::string& relative) {
    return (vrektest::SourceDir() / relative).string();
}

ToolRun RunVrekTool(const std::vector<std::string>& arguments) {
    const std::string tool = (vrektest::BuildDir() / "tools" / "vrek-tool").string();
    const vrektest::TempFolder folder;
    const std::string outPath = folder.File("out").string();
    const std::string errPath = folder.File("err").string();

    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << tool;
    ToolRun run{-1, "", spawned == 0 ? "" : "cannot start " + tool};
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.out = ReadWhole(outPath);
        run.err = ReadWhole(errPath);
    }
    return run;
}

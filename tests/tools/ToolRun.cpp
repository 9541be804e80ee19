#include "tests/tools/ToolRun.h"

#include "tests/support/BuildTree.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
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

namespace {

// The child's side of a run: its output to the two files, the limit, then the tool.
[[noreturn]] void ExecTool(char* const* argv, const std::string& outPath,
                           const std::string& errPath, std::size_t addressSpaceBytes) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const rlimit limit{addressSpaceBytes, addressSpaceBytes};
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        (addressSpaceBytes != 0 && ::setrlimit(RLIMIT_AS, &limit) != 0)) {
        ::_exit(127);
    }
    ::execv(argv[0], argv);
    ::_exit(127);
}

} // namespace

ToolRun RunVrekTool(const std::vector<std::string>& arguments, std::size_t addressSpaceBytes) {
    const std::string tool = (vrektest::BuildDir() / "tools" / "vrek-tool").string();
    const vrektest::TempFolder folder;
    const std::string outPath = folder.File("out").string();
    const std::string errPath = folder.File("err").string();

    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ExecTool(argv.data(), outPath, errPath, addressSpaceBytes);
    }
    EXPECT_GT(pid, 0) << "cannot start " << tool;
    ToolRun run{-1, "", pid > 0 ? "" : "cannot start " + tool};
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadWhole(outPath);
        run.err = ReadWhole(errPath);
    }
    return run;
}

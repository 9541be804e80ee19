#include "tests/tools/ToolRun.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string SourcePath(const std::string& relative) {
    return FromEnvironment("VREK_SOURCE_DIR") + "/" + relative;
}

ToolRun RunVrekTool(const std::vector<std::string>& arguments) {
    const std::string tool = FromEnvironment("VREK_BUILD_DIR") + "/tools/vrek-tool";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vrek-tool-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string outPath = (folder / "out").string();
    const std::string errPath = (folder / "err").string();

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
    ToolRun run{-1, "", spawned == 0 ? "" : "cannot start " + tool};
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.out = ReadWhole(outPath);
        run.err = ReadWhole(errPath);
    }
    std::filesystem::remove_all(folder);
    return run;
}

/*
 * Reads the caller's own affinity mask and sets it on each thread listed under the process's /proc
 * task directory, going on past a refusal.
 */
#include "tests/simulator/flightgear/e2e/OwnCores.h"

#include <cerrno>
#include <filesystem>
#include <sched.h>
#include <string>

namespace fge2e {

bool ReturnToOwnCores(pid_t pid) {
    cpu_set_t own;
    if (sched_getaffinity(0, sizeof own, &own) != 0) {
        return false;
    }
    std::error_code error;
    bool all = true;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const pid_t tid = static_cast<pid_t>(std::stol(task.path().filename().string()));
        // A thread that ended meanwhile keeps nothing.
        all = (sched_setaffinity(tid, sizeof own, &own) == 0 || errno == ESRCH) && all;
    }
    // error is set when the directory can't be opened, so a walk over nothing isn't success.
    return all && !error;
}

} // namespace fge2e

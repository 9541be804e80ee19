/*
 * Joins what other threads leave for the next landing with the landing the analysis thread stores.
 * The grading, the pattern and both notices wait in variables shared under g_mutex; StoreLanding
 * gathers them in short locked blocks and writes to the logbook with the lock released. The open
 * logbook and its path are used there without the lock, so StoreLanding must stay on one thread.
 */
#include "logbook/LogbookLink.h"

#include "logbook/Logbook.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace logbook {

namespace {

std::mutex g_mutex;
FailureNotice g_notice = nullptr;
StoredNotice g_stored = nullptr;
std::vector<GradedRow> g_grading;
std::chrono::steady_clock::time_point g_gradedAt;
std::string g_pattern;
bool g_failureTold = false;
std::optional<Logbook> g_logbook; // opened by StoreLanding only
std::string g_logbookPath;

// Testing and setting the flag under one lock lets a single caller through. The flag is set even
// when no notice is registered.
void Tell(const std::string& path, const std::string& reason) {
    FailureNotice notice = nullptr;
    {
        std::lock_guard lock(g_mutex);
        if (g_failureTold) {
            return;
        }
        g_failureTold = true;
        notice = g_notice;
    }
    // Called after the lock is released: a notice that called back into a setter here would
    // otherwise deadlock on the mutex.
    if (notice != nullptr) {
        notice(path, reason);
    }
}

} // namespace

void SetFailureNotice(FailureNotice notice) {
    std::lock_guard lock(g_mutex);
    g_notice = notice;
}

void SetStoredNotice(StoredNotice notice) {
    std::lock_guard lock(g_mutex);
    g_stored = notice;
}

void OfferGrading(std::vector<GradedRow> rows) {
    std::lock_guard lock(g_mutex);
    g_grading = std::move(rows);
    g_gradedAt = std::chrono::steady_clock::now();
}

void SetArmedPattern(const std::string& pattern) {
    std::lock_guard lock(g_mutex);
    g_pattern = pattern;
}

void StoreLanding(LogbookLanding landing, const std::string& path) {
    {
        std::lock_guard lock(g_mutex);
        // Rows graded 300 s ago are still taken, those from 301 s ago are not.
        if (std::chrono::steady_clock::now() - g_gradedAt <= std::chrono::seconds(kGradingKeptS)) {
            landing.rows = std::move(g_grading);
        }
        // Cleared in either case, so one grading never reaches two landings. The pattern below is
        // copied instead and stays for later landings.
        g_grading.clear();
        landing.pattern = g_pattern;
    }
    landing.time = LocalTimestamp();
    std::string error;
    if (!g_logbook || g_logbookPath != path) {
        g_logbook = Logbook::Open(path, error);
        g_logbookPath = path;
    }
    const std::optional<std::int64_t> id =
        g_logbook ? g_logbook->Add(landing, error) : std::nullopt;
    if (!id) {
        // An empty logbook makes the next call open it again even though the path is unchanged.
        g_logbook.reset(); // opened again for the next landing
        Tell(path, error);
        return;
    }
    StoredNotice stored = nullptr;
    {
        std::lock_guard lock(g_mutex);
        stored = g_stored;
    }
    if (stored != nullptr) {
        stored(path, *id);
    }
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void ResetLogbookForTest() {
    std::lock_guard lock(g_mutex);
    g_grading.clear();
    g_pattern.clear();
    g_failureTold = false;
    g_logbook.reset();
    g_logbookPath.clear();
}

} // namespace logbook

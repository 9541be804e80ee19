#include "app/LogbookNotice.h"

#include "logbook/LogbookLink.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
std::function<void()> g_post;
std::string g_text;

void PostFailure(const std::string& path, const std::string& reason) {
    std::lock_guard lock(g_mutex);
    g_text = "Cannot write logbook! [" + path + "]\n\n" + reason +
             "\n\nLandings are still graded and written to the report file.";
    if (g_post) {
        g_post();
    }
}

} // namespace

void StartLogbookNotices(const std::function<void()>& post) {
    {
        std::lock_guard lock(g_mutex);
        g_post = post;
    }
    logbook::SetFailureNotice(PostFailure);
}

void StopLogbookNotices() {
    logbook::SetFailureNotice(nullptr);
    std::lock_guard lock(g_mutex);
    g_post = nullptr;
}

std::string LogbookFailureText() {
    std::lock_guard lock(g_mutex);
    return g_text;
}

void OfferGradingToLogbook(const LandingResult& result) {
    std::vector<logbook::GradedRow> rows;
    for (const LandingResultRow& row : result.rows) {
        rows.push_back({row.value, row.grade});
    }
    logbook::OfferGrading(std::move(rows));
}

void SetLogbookPattern(const std::string& pattern) {
    logbook::SetArmedPattern(pattern);
}

#include "app/LogbookNotice.h"

#include "app/NotifyEvent.h"
#include "logbook/LogbookLink.h"

#include <mutex>

namespace {

std::mutex g_mutex;
QObject* g_receiver = nullptr;
std::string g_text;

void PostFailure(const std::string& path, const std::string& reason) {
    std::lock_guard lock(g_mutex);
    g_text = "Cannot write logbook! [" + path + "]\n\n" + reason +
             "\n\nLandings are still graded and written to the report file.";
    if (g_receiver != nullptr) {
        PostNotify(g_receiver, kNoticeLogbook);
    }
}

} // namespace

void StartLogbookNotices(QObject* receiver) {
    {
        std::lock_guard lock(g_mutex);
        g_receiver = receiver;
    }
    logbook::SetFailureNotice(PostFailure);
}

void StopLogbookNotices() {
    logbook::SetFailureNotice(nullptr);
    std::lock_guard lock(g_mutex);
    g_receiver = nullptr;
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

#include "landing/LandingResult.h"

#include <atomic>

namespace landing {

namespace {

std::atomic<ReportNotifier*> g_reportNotifier{nullptr};

} // namespace

void SetReportNotifier(ReportNotifier* notifier) {
    g_reportNotifier.store(notifier);
}

ReportNotifier* GetReportNotifier() {
    return g_reportNotifier.load();
}

} // namespace landing

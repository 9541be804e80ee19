// The graded rows of one landing, and the one way the grading tells the window about them.
#pragma once

#include <array>
#include <string>

struct LandingResultRow {
    std::string value;
    std::string grade;
};

// The nine graded rows of one landing, in report-list order; carried by copy to the window.
struct LandingResult {
    static constexpr int kRows = 9;
    std::array<LandingResultRow, kRows> rows;
};

namespace landing {

// Told of every grading, on the link thread. The main window posts UWM_NOTIFY with parameter
// 1; tests and the replay tool collect or print. A post: it returns at once and never waits.
class ReportNotifier {
public:
    virtual ~ReportNotifier() = default;
    virtual void PostReportNotice(const LandingResult& result) = 0;
};

// Published before the link thread starts; null means nobody listens.
void SetReportNotifier(ReportNotifier* notifier);
ReportNotifier* GetReportNotifier();

} // namespace landing

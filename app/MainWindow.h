// What the main window's commands need of a window, whatever draws it: its values, its runway
// list and pattern buttons, its report list, the pilot's boxes and dialogs, and a way for the
// link thread to reach the window's own thread. Texts are 8-bit, in the locale's encoding.
#pragma once

#include "landing/LandingResult.h"
#include "platform/prompts/Prompts.h"

#include <span>
#include <string>
#include <vector>

// The values that the window exchanges with its controls (UpdateData), and the report file.
enum class MainValue { Status, Metar, Airport, ReportPath };

struct ReportListColumn {
    const char* title;
    int width; // in pixels
};

class MainWindow {
public:
    virtual ~MainWindow() = default;

    virtual std::string Value(MainValue which) const = 0;
    virtual void SetValue(MainValue which, const std::string& text) = 0;
    // true: the controls' texts into the values; false: the values into the controls.
    virtual void UpdateData(bool saveAndValidate) = 0;
    // Writes the status value into its control alone, leaving the others as the pilot has them.
    virtual void ShowStatus() = 0;

    // Replaces the runway list's entries and picks the first, if any.
    virtual void FillRunways(const std::vector<std::string>& labels) = 0;
    // The entry the pilot picked, or -1 when none is (typing over an entry picks none).
    virtual int SelectedRunway() const = 0;
    virtual bool IsChecked(int id) const = 0;
    virtual void Check(int id) = 0;

    // Empties the report list and gives it these columns and `rows` empty rows.
    virtual void InitReportList(std::span<const ReportListColumn> columns, int rows) = 0;
    virtual std::string ReportCell(int row, int column) const = 0;
    virtual void SetReportCell(int row, int column, const std::string& text) = 0;

    virtual Prompts& Pilot() = 0;
    virtual void ShowAbout() = 0;
    // Safe from any thread: returns at once, and the window hands the notice to
    // MainCommands::OnNotify on its own thread.
    virtual void PostNotice(int notice, const LandingResult& result) = 0;
};

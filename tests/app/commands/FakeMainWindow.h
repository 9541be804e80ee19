// A main window made of plain values, for driving the shared commands without a window
// framework: it keeps what the commands write, counts the exchanges, and holds the notices
// posted to it until the test delivers them on its own thread.
#pragma once

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/prompts/ScriptedPrompts.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

class FakeMainWindow : public MainWindow {
public:
    std::string Value(MainValue which) const override;
    void SetValue(MainValue which, const std::string& text) override;
    void UpdateData(bool saveAndValidate) override;
    void ShowStatus() override { shownStatus.push_back(Value(MainValue::Status)); }
    void FillRunways(const std::vector<std::string>& labels) override;
    int SelectedRunway() const override { return selectedRunway; }
    bool IsChecked(int id) const override { return checked.count(id) != 0; }
    void Check(int id) override { checked.insert(id); }
    void InitReportList(std::span<const ReportListColumn> columns, int rows) override;
    std::string ReportCell(int row, int column) const override;
    void SetReportCell(int row, int column, const std::string& text) override;
    Prompts& Pilot() override { return prompts; }
    void ShowAbout() override { ++aboutShown; }
    void PostNotice(int notice, const LandingResult& result) override;

    // Hands every notice posted so far to `commands`, in order, on the calling thread.
    void DeliverNotices(MainCommands& commands);
    // The notices posted so far and not delivered, by number.
    std::vector<int> PendingNotices();

    ScriptedPrompts prompts;
    std::map<MainValue, std::string> values;
    std::map<MainValue, std::string> controls; // what the edits show
    std::vector<bool> exchanges;               // each UpdateData's direction
    std::vector<std::string> shownStatus;
    std::vector<std::string> runways;
    int selectedRunway = -1;
    std::set<int> checked;
    std::vector<std::pair<std::string, int>> columns;
    std::vector<std::vector<std::string>> cells;
    int aboutShown = 0;

private:
    std::mutex mutex_;
    std::vector<std::pair<int, LandingResult>> posted_;
};

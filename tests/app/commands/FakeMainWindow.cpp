#include "tests/app/commands/FakeMainWindow.h"

std::string FakeMainWindow::Value(MainValue which) const {
    const auto found = values.find(which);
    return found != values.end() ? found->second : std::string();
}

void FakeMainWindow::SetValue(MainValue which, const std::string& text) {
    values[which] = text;
}

void FakeMainWindow::UpdateData(bool saveAndValidate) {
    exchanges.push_back(saveAndValidate);
    for (const MainValue which : {MainValue::Status, MainValue::Metar, MainValue::Airport}) {
        if (saveAndValidate) {
            values[which] = controls[which];
        } else {
            controls[which] = Value(which);
        }
    }
}

void FakeMainWindow::FillRunways(const std::vector<std::string>& labels) {
    runways = labels;
    selectedRunway = labels.empty() ? -1 : 0;
}

void FakeMainWindow::InitReportList(std::span<const ReportListColumn> list, int rows) {
    columns.clear();
    for (const ReportListColumn& column : list) {
        columns.emplace_back(column.title, column.width);
    }
    cells.assign(static_cast<std::size_t>(rows), std::vector<std::string>(list.size()));
}

std::string FakeMainWindow::ReportCell(int row, int column) const {
    return cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

void FakeMainWindow::SetReportCell(int row, int column, const std::string& text) {
    cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = text;
}

void FakeMainWindow::PostNotice(int notice, const LandingResult& result) {
    std::lock_guard lock(mutex_);
    posted_.emplace_back(notice, result);
}

void FakeMainWindow::DeliverNotices(MainCommands& commands) {
    std::vector<std::pair<int, LandingResult>> notices;
    {
        std::lock_guard lock(mutex_);
        notices.swap(posted_);
    }
    for (const auto& [notice, result] : notices) {
        commands.OnNotify(notice, result);
    }
}

std::vector<int> FakeMainWindow::PendingNotices() {
    std::lock_guard lock(mutex_);
    std::vector<int> out;
    for (const auto& posted : posted_) {
        out.push_back(posted.first);
    }
    return out;
}

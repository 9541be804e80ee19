#include "tests/app/TrainerWindowFixture.h"

#include "tests/app/TrainerState.h"

#include <thread>

TrainerWindowTest::TrainerWindowTest() {
    ResetTrainerStateForTest();
}

TrainerWindowTest::~TrainerWindowTest() {
    dlg.reset(); // ends the window and joins the link before vrek-sim and the folder go
    sim.reset();
}

void TrainerWindowTest::OpenWindow(std::uint16_t port) {
    folder->PointAt(port);
    dlg = std::make_unique<CVrek1Dlg>(&prompts);
    dlg->show();
}

void TrainerWindowTest::OpenConnected() {
    sim = std::make_unique<vrektest::SimProcess>(std::vector<std::string>{"--frozen"});
    ASSERT_TRUE(sim->started());
    OpenWindow(sim->port());
    ASSERT_TRUE(
        apptest::WaitUntil([this] { return StatusEdit()->text() == "Connected with FSX!"; }));
}

QStringList TrainerWindowTest::RunwayLabels() const {
    QStringList labels;
    for (int i = 0; i < dlg->m_comboRunway->count(); ++i) {
        labels << dlg->m_comboRunway->itemText(i);
    }
    return labels;
}

QString TrainerWindowTest::Cell(int row, int column) const {
    return dlg->m_listReport->topLevelItem(row)->text(column);
}

void TrainerWindowTest::PostReport(const LandingResult& result) {
    std::thread([&result] { GetLinkNotifier()->PostReportNotice(result); }).join();
}

std::optional<nlohmann::json> TrainerWindowTest::WaitForCall(const std::string& op,
                                                             std::size_t from) const {
    return sim->WaitFor(vrektest::IsEvent("call", {{"op", op}}), std::chrono::seconds(5), from);
}

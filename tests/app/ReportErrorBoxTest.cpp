// Landings that arrive while the box about an unwritable report file is up: the program's real
// boxes, one at a time, and every landing still reaches the list and the simulator.
#include "tests/app/TrainerWindowFixture.h"

#include <QMessageBox>
#include <QThread>
#include <vector>

namespace {

using apptest::OnNextModal;
using apptest::WaitUntil;

constexpr int kWhileOpen = 30; // landings posted while the first box is up

LandingResult Landing(int number) {
    LandingResult result = SampleLanding();
    result.rows[0].value = "landing " + std::to_string(number);
    return result;
}

struct BoxSeen {
    std::string text;
    int openBoxes;
    int loopLevel; // how deep the box's event loop runs
};

int OpenMessageBoxes() {
    int open = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        open += qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible();
    }
    return open;
}

class ReportErrorBox : public TrainerWindowTest {
protected:
    // The window with the program's own boxes, connected, saving automatically to a file that
    // cannot be written.
    void OpenWithRealBoxes() {
        sim = std::make_unique<vrektest::SimProcess>(std::vector<std::string>{"--frozen"});
        ASSERT_TRUE(sim->started());
        folder->PointAt(sim->port());
        dlg = std::make_unique<CVrek1Dlg>();
        dlg->show();
        ASSERT_TRUE(WaitUntil([this] { return StatusEdit()->text() == "Connected with FSX!"; }));
        dlg->m_strReportPath = QString::fromLocal8Bit(unwritable);
        AutomaticSave()->setChecked(true);
    }

    void Record(QWidget* open) {
        auto* box = qobject_cast<QMessageBox*>(open);
        ASSERT_NE(box, nullptr);
        seen.push_back(
            {box->text().toStdString(), OpenMessageBoxes(), QThread::currentThread()->loopLevel()});
    }

    static void Close(QWidget* open) {
        if (auto* box = qobject_cast<QMessageBox*>(open)) {
            box->button(QMessageBox::Ok)->click();
        }
    }

    const std::string unwritable = folder->File("no-such-folder/report.txt");
    std::vector<BoxSeen> seen;
};

TEST_F(ReportErrorBox, OnlyOneIsOpenAtATimeAndItCountsTheReportsNotWritten) {
    OpenWithRealBoxes();
    OnNextModal([this](QWidget* open) {
        Record(open);
        for (int i = 1; i <= kWhileOpen; ++i) {
            PostReport(Landing(i));
        }
        EXPECT_TRUE(WaitUntil([this] { return Cell(0, 1) == "landing 30"; }));
        Close(open);
    });
    // Enough answers for a box per landing, so that boxes opened inside boxes show up here
    // rather than hang; only the two expected are used.
    for (int i = 0; i < kWhileOpen + 1; ++i) {
        OnNextModal([this](QWidget* open) {
            Record(open);
            Close(open);
        });
    }
    PostReport(Landing(0));
    ASSERT_TRUE(WaitUntil([this] { return seen.size() >= 2 && OpenMessageBoxes() == 0; }));
    WaitUntil([] { return false; }, std::chrono::milliseconds(200)); // no further box comes

    const std::string named = "Cannot write report file! [" + unwritable + "]";
    EXPECT_EQ(seen.size(), 2u);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, named);
    EXPECT_EQ(seen[1].text,
              named + "\n\n30 more landing reports could not be written while the previous "
                      "message was open.");
    for (const BoxSeen& box : seen) {
        EXPECT_EQ(box.openBoxes, 1) << box.text;
        EXPECT_EQ(box.loopLevel, seen[0].loopLevel) << "a box opened inside another";
    }
    EXPECT_EQ(Cell(0, 1), "landing 30");
    EXPECT_EQ(Cell(1, 1), "160");
    // Every landing's line still went into the simulator, the last one last.
    ASSERT_TRUE(sim->WaitForCount(vrektest::IsEvent("call", {{"op", "Text"}}), kWhileOpen + 1,
                                  std::chrono::seconds(10)));
    std::vector<std::string> lines;
    for (const nlohmann::json& event : sim->Events()) {
        if (vrektest::IsEvent("call", {{"op", "Text"}})(event)) {
            lines.push_back(event["text"]);
        }
    }
    ASSERT_EQ(lines.size(), kWhileOpen + 1u);
    EXPECT_EQ(lines.back().rfind("<Vrek Landing Report> Time : landing 30 ", 0), 0u)
        << lines.back();
}

} // namespace

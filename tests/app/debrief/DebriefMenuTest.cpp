// The debrief as the pilot reaches it from the trainer's window: two items of its right-click
// menu, just before About; "Debrief..." opens the window beside it on the logbook beside the
// report file, and the tick opens it after each landing the logbook stores.
#include "app/debrief/DebriefWnd.h"
#include "logbook/LogbookLink.h"
#include "tests/app/TrainerWindowFixture.h"
#include "tests/app/debrief/KnownApproach.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <thread>

namespace {

using apptest::OnNextModal;
using apptest::WaitUntil;

class DebriefMenu : public TrainerWindowTest {
protected:
    DebriefMenu() { logbook::ResetLogbookForTest(); }
    ~DebriefMenu() override { logbook::ResetLogbookForTest(); }

    // Opens the window's right-click menu, notes its items and chooses the one called `item`.
    void Choose(const QString& item) {
        OnNextModal([this, item](QWidget* open) {
            auto* menu = qobject_cast<QMenu*>(open);
            ASSERT_NE(menu, nullptr);
            items.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                items << action->text();
                chosen = action->text() == item ? action : chosen;
            }
            ASSERT_NE(chosen, nullptr) << item.toStdString();
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                dlg->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(dlg.get(), &event);
    }

    CDebriefWnd* Debrief() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<CDebriefWnd*>(top); window && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }

    QString ShownTitle() const {
        return Debrief()->findChild<QLabel*>(QStringLiteral("landing title"))->text();
    }

    const std::string logbookPath = folder->File("logbook.sqlite").string();
    QStringList items;
};

TEST_F(DebriefMenu, OpensTheLogbookBesideTheReportFileBesideTheWindow) {
    ASSERT_TRUE(debrieftest::WriteLogbook(
        logbookPath, {debrieftest::KnownApproach(0), debrieftest::KnownApproach(1)}));
    OpenWindow();
    const QRect mainFrame = dlg->frameGeometry();
    Choose(QStringLiteral("&Debrief..."));
    ASSERT_TRUE(WaitUntil([this] { return Debrief() != nullptr; }));
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items.mid(items.size() - 4, 2),
              (QStringList{QStringLiteral("&Debrief..."),
                           QStringLiteral("Debrief after each &landing")}));
    EXPECT_TRUE(items.back().contains(QStringLiteral("About"))) << items.back().toStdString();
    EXPECT_TRUE(ShownTitle().startsWith(QStringLiteral("Landing 2, ")));
    EXPECT_FALSE(Debrief()->frameGeometry().intersects(dlg->frameGeometry()));
    EXPECT_EQ(dlg->frameGeometry(), mainFrame);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The trainer runs its window modal: only a window of its own still takes the pilot's input.
    EXPECT_EQ(Debrief()->parentWidget(), dlg.get());
    EXPECT_TRUE(Debrief()->isWindow());
}

TEST_F(DebriefMenu, TheTickOpensItAfterEachStoredLanding) {
    OpenWindow();
    Choose(QStringLiteral("Debrief after each &landing"));
    ASSERT_TRUE(WaitUntil([this] { return !items.isEmpty(); }));
    EXPECT_EQ(Debrief(), nullptr);
    std::thread([this] {
        logbook::StoreLanding(debrieftest::KnownApproach(2), logbookPath);
    }).join();
    ASSERT_TRUE(WaitUntil([this] { return Debrief() != nullptr; }));
    EXPECT_TRUE(ShownTitle().startsWith(QStringLiteral("Landing 1, ")));
    EXPECT_TRUE(ShownTitle().contains(QStringLiteral("EDDF 25C")));
}

} // namespace

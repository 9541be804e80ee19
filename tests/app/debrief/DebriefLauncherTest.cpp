// The debrief window beside the trainer's window: opened on the pilot's word or, when ticked,
// after each landing the logbook stores (told from the analysis thread); never modal, never over
// the main window, which keeps its place and size.
#include "app/DebriefLauncher.h"

#include "app/debrief/DebriefWnd.h"
#include "app/debrief/LastLandingTab.h"
#include "logbook/LogbookLink.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/debrief/KnownApproach.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <thread>

namespace {

using apptest::WaitUntil;

class DebriefLauncher : public ::testing::Test {
protected:
    DebriefLauncher() {
        logbook::ResetLogbookForTest();
        main.setWindowTitle(QStringLiteral("trainer"));
        main.setGeometry(40, 40, 320, 240);
        main.show();
        mainGeometry = main.frameGeometry();
    }
    ~DebriefLauncher() override { logbook::ResetLogbookForTest(); }

    // A landing stored as the analysis thread stores it.
    void StoreFromAnotherThread(int n) {
        std::thread([this, n] {
            logbook::StoreLanding(debrieftest::KnownApproach(n), path);
        }).join();
    }

    QString ShownTitle() const {
        return launcher.Window()->findChild<QLabel*>(QStringLiteral("landing title"))->text();
    }

    void ExpectBesideTheMainWindow() const {
        const CDebriefWnd* window = launcher.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(window->frameGeometry().intersects(main.frameGeometry()));
        EXPECT_EQ(main.frameGeometry(), mainGeometry);
        EXPECT_TRUE(main.isEnabled());
    }

    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    QWidget main;
    QRect mainGeometry;
    CDebriefLauncher launcher{&main};
};

TEST_F(DebriefLauncher, OpensBesideTheMainWindowWithTheLatestLanding) {
    ASSERT_TRUE(debrieftest::WriteLogbook(
        path, {debrieftest::KnownApproach(0), debrieftest::KnownApproach(1)}));
    launcher.Open(path);
    ExpectBesideTheMainWindow();
    EXPECT_TRUE(ShownTitle().startsWith(QStringLiteral("Landing 2, ")));
}

TEST_F(DebriefLauncher, OpensAfterEachLandingOnlyWhenTicked) {
    StoreFromAnotherThread(0);
    QApplication::processEvents();
    EXPECT_EQ(launcher.Window(), nullptr);

    launcher.SetAfterEachLanding(true);
    StoreFromAnotherThread(1);
    ASSERT_TRUE(
        WaitUntil([&] { return launcher.Window() != nullptr && launcher.Window()->isVisible(); }));
    ExpectBesideTheMainWindow();
    EXPECT_TRUE(ShownTitle().startsWith(QStringLiteral("Landing 2, ")));

    // Unticked, an open window still follows the next landing.
    launcher.SetAfterEachLanding(false);
    StoreFromAnotherThread(2);
    ASSERT_TRUE(WaitUntil([&] { return ShownTitle().startsWith(QStringLiteral("Landing 3, ")); }));
    launcher.Window()->close();
    StoreFromAnotherThread(0);
    QApplication::processEvents();
    EXPECT_FALSE(launcher.Window()->isVisible());
    EXPECT_EQ(main.frameGeometry(), mainGeometry);
}

} // namespace

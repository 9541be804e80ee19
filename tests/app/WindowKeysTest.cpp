// The keys and the menu of the main window: Enter and Escape end the program, Tab walks the
// controls in template order, the About box opens from both places, TEST stays out of reach.
#include "tests/app/TrainerWindowFixture.h"
#include "tests/app/UrlRecorder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>

namespace {

using apptest::OnNextModal;
using apptest::WaitUntil;

struct CloseCase {
    const char* name;
    int focusId;
    Qt::Key key;
    int result; // the dialog's result
};

class ClosingTheWindow : public TrainerWindowTest,
                         public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheWindow, EndsTheProgramAndTheLink) {
    OpenWindow();
    QWidget* focus = FindControl(*dlg, GetParam().focusId);
    focus->setFocus();
    if (GetParam().focusId == IDC_AIRPORT) {
        AirportEdit()->setText("RKS"); // OK takes what is typed in; Cancel does not
    }
    QTest::keyClick(dlg->focusWidget(), GetParam().key); // the runway box's own edit field, say
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), GetParam().result);
    EXPECT_TRUE(g_bQuit.load());
    EXPECT_EQ(GetLinkNotifier(), nullptr);
    EXPECT_EQ(MetarEdit()->toPlainText(), "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
    if (GetParam().focusId == IDC_AIRPORT) {
        EXPECT_EQ(dlg->m_strAirport, "RKS");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trainer, ClosingTheWindow,
    ::testing::Values(
        CloseCase{"EnterInTheAirportBox", IDC_AIRPORT, Qt::Key_Return, QDialog::Accepted},
        CloseCase{"EnterInTheMetarBox", IDC_METAR, Qt::Key_Return, QDialog::Accepted},
        CloseCase{"KeypadEnterInTheList", IDC_REPORT_LIST, Qt::Key_Enter, QDialog::Accepted},
        CloseCase{"EnterInTheRunwayBox", IDC_RUNWAY, Qt::Key_Return, QDialog::Accepted},
        CloseCase{"EnterInTheStatusLine", IDC_STATUS, Qt::Key_Return, QDialog::Accepted},
        CloseCase{"EscapeInTheAirportBox", IDC_AIRPORT, Qt::Key_Escape, QDialog::Rejected},
        CloseCase{"EscapeInTheList", IDC_REPORT_LIST, Qt::Key_Escape, QDialog::Rejected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainerWindowTest, EnterOnAPushButtonPressesItInsteadOfClosing) {
    OpenWindow();
    Button(IDC_SET_POSITION)->setFocus();
    QTest::keyClick(Button(IDC_SET_POSITION), Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
}

// Enter ends the program, so no button is drawn as the one Enter would press, wherever the focus
// is; a button with the focus still takes Enter as a press (above).
TEST_F(TrainerWindowTest, NoButtonIsTheDefaultOneWhereverTheFocusIs) {
    OpenWindow();
    QApplication::setActiveWindow(dlg.get());
    for (int focusId : {IDC_REPORT_LIST, IDC_AIRPORT, IDC_METAR, IDC_SET_WEATHER, IDC_ABOUT}) {
        FindControl(*dlg, focusId)->setFocus(Qt::TabFocusReason);
        for (const QPushButton* button : dlg->findChildren<QPushButton*>()) {
            const int id = button->property("controlId").toInt();
            EXPECT_FALSE(button->isDefault()) << "focus " << focusId << ", button " << id;
            EXPECT_FALSE(button->autoDefault()) << "focus " << focusId << ", button " << id;
        }
    }
}

TEST_F(TrainerWindowTest, CtrlEnterBreaksTheMetarLineWithoutClosing) {
    OpenWindow();
    MetarEdit()->setFocus();
    MetarEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(MetarEdit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(MetarEdit()->toPlainText(), "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992\n");
}

TEST_F(TrainerWindowTest, TabWalksTheControlsInTemplateOrderSkippingPatternsAndTest) {
    OpenWindow();
    QApplication::setActiveWindow(dlg.get());
    const std::vector<int> expected = {
        IDC_RUNWAY,       IDC_SET_POSITION, IDC_STATUS,     IDC_SAVE_REPORT, IDC_AUTOMATIC_SAVE,
        IDC_METAR,        IDC_SET_WEATHER,  IDC_LOAD_METAR, IDC_METAR_LINK,  IDC_AIRPORT,
        IDC_AIRPORT_LINK, IDC_ABOUT,        IDC_REPORT_LIST};
    std::vector<int> reached;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        while (focus && !focus->property("controlId").isValid()) {
            focus = focus->parentWidget(); // the runway box's own edit field
        }
        reached.push_back(focus ? focus->property("controlId").toInt() : 0);
    }
    EXPECT_EQ(reached, expected);
}

TEST_F(TrainerWindowTest, TestIsHiddenAndDisabledButStillAsksForOnePositionSample) {
    OpenConnected();
    QPushButton* test = Button(IDC_TEST);
    EXPECT_FALSE(test->isVisible());
    EXPECT_FALSE(test->isEnabled());
    EXPECT_TRUE(test->shortcut().isEmpty());
    const std::size_t from = sim->EventCount();
    QMetaObject::invokeMethod(test, "clicked"); // as a click would, were it reachable
    const auto request = WaitForCall("RequestDataOnSimObject", from);
    ASSERT_TRUE(request);
    EXPECT_EQ((*request)["request"], 0);
    EXPECT_EQ((*request)["define"], 1);
    EXPECT_EQ((*request)["period"], SIMCONNECT_PERIOD_ONCE);
}

struct MnemonicCase {
    const char* name;
    Qt::Key key;
    PromptRecord::Kind asked;
    const char* text;
};

class Mnemonic : public TrainerWindowTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(Mnemonic, AltAndTheUnderlinedLetterPressesTheButton) {
    OpenWindow();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QTest::keyClick(dlg->windowHandle(), GetParam().key, Qt::AltModifier);
    // A mnemonic presses its button visibly, so the click comes a moment later.
    ASSERT_TRUE(WaitUntil([this] { return !prompts.Shown().empty(); }, std::chrono::seconds(2)));
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].kind, GetParam().asked);
    EXPECT_EQ(prompts.Shown()[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Trainer, Mnemonic,
    ::testing::Values(MnemonicCase{"SetPosition", Qt::Key_S, PromptRecord::Kind::MessageBox,
                                   "NOT connected with FSX!"},
                      MnemonicCase{"SetWeather", Qt::Key_T, PromptRecord::Kind::MessageBox,
                                   "NOT connected with FSX!"},
                      MnemonicCase{"LoadMetar", Qt::Key_L, PromptRecord::Kind::OpenFile, ""},
                      MnemonicCase{"SaveReport", Qt::Key_V, PromptRecord::Kind::SaveFile, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainerWindowTest, AltAChecksAndUnchecksAutomaticSave) {
    OpenWindow();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(
        WaitUntil([this] { return AutomaticSave()->isChecked(); }, std::chrono::seconds(2)));
    QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(
        WaitUntil([this] { return !AutomaticSave()->isChecked(); }, std::chrono::seconds(2)));
}

TEST_F(TrainerWindowTest, PatternButtonsClearEachOther) {
    OpenWindow();
    const int ids[] = {IDC_PATTERN_8NM, IDC_PATTERN_12NM_LEFT, IDC_PATTERN_12NM,
                       IDC_PATTERN_12NM_RIGHT, IDC_PATTERN_4NM};
    for (int chosen : ids) {
        QTest::mouseClick(Pattern(chosen), Qt::LeftButton);
        for (int id : ids) {
            EXPECT_EQ(Pattern(id)->isChecked(), id == chosen) << chosen << " " << id;
        }
    }
}

// Opens the About box, checks it, and closes it with `key`.
void ExpectAboutBoxThenPress(Qt::Key key, QString* caption) {
    OnNextModal([caption, key](QWidget* box) {
        *caption = box->windowTitle();
        QTest::keyClick(box, key);
    });
}

TEST_F(TrainerWindowTest, TheAboutButtonOpensTheAboutBox) {
    OpenWindow();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QString caption;
        ExpectAboutBoxThenPress(key, &caption);
        Button(IDC_ABOUT)->click();
        EXPECT_EQ(caption, "About Vrek 1.6") << key;
        EXPECT_TRUE(dlg->isVisible());
    }
}

TEST_F(TrainerWindowTest, TheAboutItemComesLastInTheMenuAfterASeparator) {
    OpenWindow();
    QStringList items;
    bool separatorBefore = false;
    QString caption;
    OnNextModal([&](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            items << action->text();
        }
        separatorBefore = actions.size() >= 2 && actions[actions.size() - 2]->isSeparator();
        ExpectAboutBoxThenPress(Qt::Key_Escape, &caption);
        menu->setActiveAction(actions.last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), dlg->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(dlg.get(), &click);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.last(), "&About Vrek1...");
    EXPECT_TRUE(separatorBefore);
    EXPECT_EQ(caption, "About Vrek 1.6");
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(TrainerWindowTest, TheLinksOpenTheirAddresses) {
    OpenWindow();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "Open");
    QTest::mouseClick(FindControl(*dlg, IDC_AIRPORT_LINK), Qt::LeftButton);
    FindControl(*dlg, IDC_METAR_LINK)->setFocus();
    QTest::keyClick(FindControl(*dlg, IDC_METAR_LINK), Qt::Key_Return);
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0].toString(), "https://en.wikipedia.org/wiki/ICAO_airport_code");
    EXPECT_TRUE(recorder.opened[1].toString().startsWith("https://learn.microsoft.com/"));
    EXPECT_TRUE(dlg->isVisible());
}

} // namespace

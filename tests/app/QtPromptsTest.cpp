// The program's real boxes and dialogs, as the logic's questions open them.
#include "app/QtPrompts.h"

#include "app/ControlIds.h"
#include "app/DialogTemplate.h"
#include "tests/app/AppTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using apptest::OnNextModal;

TEST(QtPrompts, FiltersKeepTheirNamesAndTakeStarDotStarForEveryFile) {
    const struct {
        const char* filter;
        QStringList filters;
    } cases[] = {
        {"Metar Files (*.metar)|*.metar|All Files (*.*)|*.*||",
         {"Metar Files (*.metar) (*.metar)", "All Files (*.*) (*)"}},
        {"Text|*.txt;*.log||", {"Text (*.txt *.log)"}},
        {"Text|*.txt|||Never|*.x||", {"Text (*.txt)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameFiltersOf(c.filter), c.filters) << c.filter;
    }
}

struct BoxCase {
    const char* name;
    bool error;
    QMessageBox::Icon icon;
};

class QtPromptsBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtPromptsBox, HasOneOkButtonItsIconAndTheProgramsNameAsCaption) {
    CQtPrompts prompts(nullptr);
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    OnNextModal([&](QWidget* open) {
        auto* box = qobject_cast<QMessageBox*>(open);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
    if (GetParam().error) {
        prompts.ErrorBox("Cannot read the METAR file! [x.metar]");
    } else {
        prompts.MessageBox("Cannot read the METAR file! [x.metar]");
    }
    EXPECT_EQ(caption, "app_prompts_test");
    EXPECT_EQ(text, "Cannot read the METAR file! [x.metar]");
    EXPECT_EQ(icon, GetParam().icon);
    EXPECT_EQ(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(Prompts, QtPromptsBox,
                         ::testing::Values(BoxCase{"Message", false, QMessageBox::Warning},
                                           BoxCase{"Error", true, QMessageBox::Critical}),
                         [](const auto& info) { return std::string(info.param.name); });

// A path or any other text from outside is shown as it is written, never as markup.
TEST_P(QtPromptsBox, ShowsMarkupInItsTextAsPlainText) {
    CQtPrompts prompts(nullptr);
    const std::string text = "Cannot write report file! [<h1><font color=red>x</font></h1>]";
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    OnNextModal([&](QWidget* open) {
        auto* box = qobject_cast<QMessageBox*>(open);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        shown = label->text();
        box->button(QMessageBox::Ok)->click();
    });
    if (GetParam().error) {
        prompts.ErrorBox(text);
    } else {
        prompts.MessageBox(text);
    }
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown.toStdString(), text);
}

TEST(QtPrompts, TheOpenDialogTakesTheFiltersAndAnswersTheChosenFile) {
    apptest::WorkFolder folder;
    apptest::WriteFile(folder.File("calm.metar"), "GLOB");
    CQtPrompts prompts(nullptr);
    QStringList filters, shownFilters;
    QString suffix, initialName;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    OnNextModal([&](QWidget* open) {
        auto* dialog = qobject_cast<QFileDialog*>(open);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i) {
            shownFilters << types->itemText(i);
        }
        suffix = dialog->defaultSuffix();
        mode = dialog->fileMode();
        // The name goes where the pilot types it: selectFile() leaves that box alone once it
        // has the focus, and the dialog would then only open the folder.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        initialName = name->text();
        dialog->setDirectory(QString::fromStdString(folder.Path().string()));
        name->setText(QStringLiteral("calm.metar"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = prompts.OpenFile(
        {"Metar Files (*.metar)|*.metar|All Files (*.*)|*.*||", "metar", "*.metar"});
    EXPECT_EQ(filters, (QStringList{"Metar Files (*.metar) (*.metar)", "All Files (*.*) (*)"}));
    EXPECT_EQ(shownFilters, (QStringList{"Metar Files (*.metar)", "All Files (*.*)"}));
    EXPECT_EQ(initialName, "*.metar");
    EXPECT_EQ(suffix, "metar");
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(chosen, folder.File("calm.metar"));
}

TEST(QtPrompts, TheSaveDialogStartsAtTheReportFileAndNeverAsksToOverwrite) {
    apptest::WorkFolder folder;
    CQtPrompts prompts(nullptr);
    QStringList selected;
    bool confirms = true;
    OnNextModal([&](QWidget* open) {
        auto* dialog = qobject_cast<QFileDialog*>(open);
        ASSERT_NE(dialog, nullptr);
        selected = dialog->selectedFiles();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
    EXPECT_EQ(prompts.SaveFile({"", "txt", "LandingReport.txt"}), std::nullopt);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected[0].endsWith("/LandingReport.txt"));
    EXPECT_FALSE(confirms);
}

struct ChecklistClose {
    const char* name;
    Qt::Key key; // Qt::Key_unknown: the Close button
};

class QtPromptsChecklist : public ::testing::TestWithParam<ChecklistClose> {};

TEST_P(QtPromptsChecklist, ShowsTheFrequencyReadOnlyAndCloses) {
    CQtPrompts prompts(nullptr);
    QString caption, shown, afterTyping;
    bool readOnly = false;
    OnNextModal([&](QWidget* open) {
        caption = open->windowTitle();
        auto* frequency = FindControl<QLineEdit>(*open, IDC_ILS_FREQUENCY);
        ASSERT_NE(frequency, nullptr);
        shown = frequency->text();
        readOnly = frequency->isReadOnly();
        QTest::keyClicks(frequency, "999");
        afterTyping = frequency->text();
        if (GetParam().key == Qt::Key_unknown) {
            FindControl<QPushButton>(*open, IDOK)->click();
        } else {
            QTest::keyClick(frequency, GetParam().key);
        }
    });
    prompts.ShowChecklist("110.30");
    EXPECT_EQ(caption, "Tervane CHECKLIST");
    EXPECT_EQ(shown, "110.30");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(afterTyping, "110.30");
}

INSTANTIATE_TEST_SUITE_P(Prompts, QtPromptsChecklist,
                         ::testing::Values(ChecklistClose{"CloseButton", Qt::Key_unknown},
                                           ChecklistClose{"Enter", Qt::Key_Return},
                                           ChecklistClose{"Escape", Qt::Key_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

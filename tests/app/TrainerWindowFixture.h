// The main window as a pilot meets it: opened in a temporary working folder, with a scripted
// pilot answering every box, and a real vrek-sim when the link is needed.
#pragma once

#include "app/ControlIds.h"
#include "app/DialogTemplate.h"
#include "app/Vrek1Dlg.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/SampleData.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class TrainerWindowTest : public ::testing::Test {
protected:
    TrainerWindowTest();
    ~TrainerWindowTest() override;

    // Opens the window with the link sent to `port`; by default one where nothing listens.
    void OpenWindow(std::uint16_t port = apptest::UnusedPort());
    // Starts vrek-sim, opens the window and waits until the link is connected.
    void OpenConnected();

    QLineEdit* StatusEdit() const { return FindControl<QLineEdit>(*dlg, IDC_STATUS); }
    QLineEdit* AirportEdit() const { return FindControl<QLineEdit>(*dlg, IDC_AIRPORT); }
    QPlainTextEdit* MetarEdit() const { return FindControl<QPlainTextEdit>(*dlg, IDC_METAR); }
    QCheckBox* AutomaticSave() const { return FindControl<QCheckBox>(*dlg, IDC_AUTOMATIC_SAVE); }
    QPushButton* Button(int id) const { return FindControl<QPushButton>(*dlg, id); }
    QRadioButton* Pattern(int id) const { return FindControl<QRadioButton>(*dlg, id); }
    QStringList RunwayLabels() const;
    QString Cell(int row, int column) const;

    // A graded landing, posted from another thread as the grading posts it.
    void PostReport(const LandingResult& result);
    // The next call of `op` that vrek-sim reports at or after event index `from`.
    std::optional<nlohmann::json> WaitForCall(const std::string& op, std::size_t from = 0) const;

    std::unique_ptr<apptest::WorkFolder> folder = std::make_unique<apptest::WorkFolder>();
    ScriptedPrompts prompts;
    std::unique_ptr<vrektest::SimProcess> sim;
    std::unique_ptr<CVrek1Dlg> dlg;
};

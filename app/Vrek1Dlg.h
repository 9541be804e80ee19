// The main window (template 102): the approach set-up, the weather, the landing report and the
// status line. It starts the simulator link while it initialises and hears from it through
// UWM_NOTIFY; ending the window ends the link. Its commands are MainCommands'.
#pragma once

#include "app/MainCommands.h"
#include "platform/prompts/Prompts.h"

#include <QDialog>
#include <QIcon>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class CDebriefLauncher;

class CVrek1Dlg : public QDialog, private MainWindow {
    Q_OBJECT
public:
    // Every question to the pilot goes to `prompts`; without one, to the program's real boxes.
    explicit CVrek1Dlg(Prompts* prompts = nullptr, QWidget* parent = nullptr);
    ~CVrek1Dlg() override;

    // true: the controls' texts into the members; false: the members into the controls, each
    // written only where it shows something else, with change notifications ignored.
    void UpdateData(bool saveAndValidate) override;

    // The window's commands, as its controls and menu run them.
    void OnAirportChanged();
    void OnSetPosition();
    void OnLoadMetar();
    void OnSetWeather();
    void OnSaveReport();
    void OnAbout();
    void OnTest();

    // OK and Cancel both end the window, and with it the link.
    void done(int result) override;

    QIcon m_hIcon;
    QTreeWidget* m_listReport = nullptr;
    QComboBox* m_comboRunway = nullptr;
    QString m_strStatus;
    QString m_strMetar;
    QString m_strAirport;
    QString m_strReportPath;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ConnectCommands();
    void OnInitDialog();
    void OnDestroy();
    void OnOK();
    void TakeMetar();
    void PutMetar();

    // What the commands ask of the window.
    std::string Value(MainValue which) const override;
    void SetValue(MainValue which, const std::string& text) override;
    void ShowStatus() override;
    void FillRunways(const std::vector<std::string>& labels) override;
    int SelectedRunway() const override;
    bool IsChecked(int id) const override;
    void Check(int id) override;
    void InitReportList(std::span<const ReportListColumn> columns, int rows) override;
    std::string ReportCell(int row, int column) const override;
    void SetReportCell(int row, int column, const std::string& text) override;
    Prompts& Pilot() override;
    void ShowAbout() override;
    void PostNotice(int notice, const LandingResult& result) override;

    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts = nullptr;
    QLineEdit* m_editStatus = nullptr;
    QPlainTextEdit* m_editMetar = nullptr;
    QLineEdit* m_editAirport = nullptr;
    QCheckBox* m_checkAutomaticSave = nullptr;
    QString m_strMetarInBox;     // the value of m_strMetar that the METAR box shows
    bool m_bMetarEdited = false; // the pilot changed the box since it was last exchanged
    bool m_bExchanging = false;
    bool m_bInitialised = false;
    MainCommands m_commands{*this};
    CDebriefLauncher* m_debrief = nullptr; // a child of the window
};

// The main window once it has initialised; the link's notices go to it.
extern CVrek1Dlg* g_pMainDlg;

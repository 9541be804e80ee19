#include "app/Vrek1Dlg.h"

#include "app/AboutDlg.h"
#include "app/ControlIds.h"
#include "app/DebriefLauncher.h"
#include "app/DialogTemplate.h"
#include "app/NotifyEvent.h"
#include "app/QtPrompts.h"
#include "app/Resources.h"
#include "logbook/Logbook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

CVrek1Dlg* g_pMainDlg = nullptr;

namespace {

void SetTextIfDifferent(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

} // namespace

CVrek1Dlg::CVrek1Dlg(Prompts* prompts, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_hIcon(LoadAppIcon()), m_strMetar(QStringLiteral("GLOB 0000Z 00000KT 10SM SKC 20/10 A2992")),
      m_strAirport(QStringLiteral("RKSI")) {
    if (!prompts) {
        m_ownPrompts = std::make_unique<CQtPrompts>(this);
        prompts = m_ownPrompts.get();
    }
    m_prompts = prompts;
    CreateControls(*this, kMainTemplate);
    m_listReport = FindControl<QTreeWidget>(*this, IDC_REPORT_LIST);
    m_comboRunway = FindControl<QComboBox>(*this, IDC_RUNWAY);
    m_editStatus = FindControl<QLineEdit>(*this, IDC_STATUS);
    m_editMetar = FindControl<QPlainTextEdit>(*this, IDC_METAR);
    m_editAirport = FindControl<QLineEdit>(*this, IDC_AIRPORT);
    m_checkAutomaticSave = FindControl<QCheckBox>(*this, IDC_AUTOMATIC_SAVE);
    // Enter ends the program, so no button may be drawn as the one that Enter presses.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    ConnectCommands();
    m_debrief = new CDebriefLauncher(this);
}

CVrek1Dlg::~CVrek1Dlg() {
    OnDestroy();
    if (g_pMainDlg == this) {
        g_pMainDlg = nullptr;
    }
}

void CVrek1Dlg::ConnectCommands() {
    auto* patterns = new QButtonGroup(this);
    for (int id : {IDC_PATTERN_4NM, IDC_PATTERN_8NM, IDC_PATTERN_12NM_LEFT, IDC_PATTERN_12NM_RIGHT,
                   IDC_PATTERN_12NM}) {
        patterns->addButton(FindControl<QRadioButton>(*this, id), id);
    }
    const auto onClick = [this](int id, void (CVrek1Dlg::*handler)()) {
        connect(FindControl<QPushButton>(*this, id), &QPushButton::clicked, this, handler);
    };
    onClick(IDC_SET_POSITION, &CVrek1Dlg::OnSetPosition);
    onClick(IDC_TEST, &CVrek1Dlg::OnTest);
    onClick(IDC_LOAD_METAR, &CVrek1Dlg::OnLoadMetar);
    onClick(IDC_SET_WEATHER, &CVrek1Dlg::OnSetWeather);
    onClick(IDC_SAVE_REPORT, &CVrek1Dlg::OnSaveReport);
    onClick(IDC_ABOUT, &CVrek1Dlg::OnAbout);
    connect(m_editAirport, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging) {
            OnAirportChanged();
        }
    });
    connect(m_editMetar, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bExchanging) {
            m_bMetarEdited = true;
        }
    });
}

void CVrek1Dlg::UpdateData(bool saveAndValidate) {
    m_bExchanging = true;
    if (saveAndValidate) {
        m_strStatus = m_editStatus->text();
        TakeMetar();
        m_strAirport = m_editAirport->text();
    } else {
        SetTextIfDifferent(m_editStatus, m_strStatus);
        PutMetar();
        SetTextIfDifferent(m_editAirport, m_strAirport);
    }
    m_bExchanging = false;
}

// The box cannot hold every text a METAR file brings: it turns CR LF and a lone CR into LF and
// a no-break space into a space. So the member keeps the text as loaded, byte for byte, until
// the pilot edits the box.
void CVrek1Dlg::TakeMetar() {
    if (m_bMetarEdited) {
        m_strMetar = m_editMetar->toPlainText();
        m_strMetarInBox = m_strMetar;
        m_bMetarEdited = false;
    }
}

void CVrek1Dlg::PutMetar() {
    if (!m_bMetarEdited && m_strMetarInBox == m_strMetar) {
        return; // the box shows this text already, as well as it can
    }
    if (m_editMetar->toPlainText() != m_strMetar) {
        m_editMetar->setPlainText(m_strMetar);
    }
    m_strMetarInBox = m_strMetar;
    m_bMetarEdited = false;
}

void CVrek1Dlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

void CVrek1Dlg::OnInitDialog() {
    UpdateData(false);
    setWindowIcon(m_hIcon);
    g_pMainDlg = this;
    m_commands.OnInitDialog();
    m_listReport->setFocus(Qt::OtherFocusReason);
}

bool CVrek1Dlg::event(QEvent* event) {
    if (event->type() == UWM_NOTIFY) {
        const auto& notice = static_cast<const CNotifyEvent&>(*event);
        OnNotifyReceived(notice);
        m_commands.OnNotify(notice.WParam(), notice.Result());
        return true;
    }
    return QDialog::event(event);
}

void CVrek1Dlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // No button is a default one, so a button with the focus leaves Enter to the window:
        // Enter presses it, and anywhere else Enter is OK.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            OnOK();
        }
        return;
    }
    QDialog::keyPressEvent(event); // Escape is Cancel
}

void CVrek1Dlg::OnOK() {
    UpdateData(true);
    accept();
}

// The desktop gives a program no system menu of its own; the window's context menu holds
// the same items, the About item last.
void CVrek1Dlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* restore = menu.addAction(QStringLiteral("&Restore"), this, &QWidget::showNormal);
    restore->setEnabled(isMaximized() || isMinimized());
    menu.addAction(QStringLiteral("Mi&nimize"), this, &QWidget::showMinimized);
    menu.addAction(QStringLiteral("Ma&ximize"), this, &QWidget::showMaximized)
        ->setEnabled(!isMaximized());
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Close"), this, &QDialog::reject);
    menu.addSeparator();
    QAction* debrief = menu.addAction(QStringLiteral("&Debrief..."));
    QAction* after = menu.addAction(QStringLiteral("Debrief after each &landing"));
    after->setCheckable(true);
    after->setChecked(m_debrief->AfterEachLanding());
    menu.addSeparator();
    QAction* about = menu.addAction(QString::fromLatin1(IDS_ABOUTBOX));
    const QAction* chosen = menu.exec(event->globalPos());
    if (chosen == debrief) {
        m_debrief->Open(logbook::LogbookBeside(m_strReportPath.toLocal8Bit().toStdString()));
    } else if (chosen == after) {
        m_debrief->SetAfterEachLanding(after->isChecked());
    } else if (chosen == about) {
        OnAbout();
    }
}

void CVrek1Dlg::OnAirportChanged() {
    m_commands.OnAirportChanged();
}

void CVrek1Dlg::OnSetPosition() {
    m_commands.OnSetPosition();
}

void CVrek1Dlg::OnLoadMetar() {
    m_commands.OnLoadMetar();
}

void CVrek1Dlg::OnSetWeather() {
    m_commands.OnSetWeather();
}

void CVrek1Dlg::OnSaveReport() {
    m_commands.OnSaveReport();
}

void CVrek1Dlg::OnAbout() {
    m_commands.OnAbout();
}

void CVrek1Dlg::OnTest() {
    m_commands.OnTest();
}

void CVrek1Dlg::done(int result) {
    QDialog::done(result);
    OnDestroy();
}

// The notices already on their way are dropped with the window.
void CVrek1Dlg::OnDestroy() {
    m_commands.OnDestroy();
    QCoreApplication::removePostedEvents(this, UWM_NOTIFY);
}

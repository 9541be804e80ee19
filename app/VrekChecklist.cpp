#include "app/VrekChecklist.h"

#include "app/ControlIds.h"
#include "app/DialogTemplate.h"

#include <QLineEdit>
#include <QPushButton>

CVrekChecklist::CVrekChecklist(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    CreateControls(*this, kChecklistTemplate);
    setFixedSize(size());
    m_editIlsFrequency = FindControl<QLineEdit>(*this, IDC_ILS_FREQUENCY);
    connect(FindControl<QPushButton>(*this, IDOK), &QPushButton::clicked, this, [this] {
        UpdateData(true);
        accept();
    });
}

void CVrekChecklist::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_strIlsFrequency = m_editIlsFrequency->text();
    } else if (m_editIlsFrequency->text() != m_strIlsFrequency) {
        m_editIlsFrequency->setText(m_strIlsFrequency);
    }
}

void CVrekChecklist::showEvent(QShowEvent* event) {
    UpdateData(false);
    QDialog::showEvent(event);
}

// The pre-landing checklist (template 140): what to set before the approach, the runway's ILS
// frequency, and how to start. Closes with Close, Enter, Escape or its close box.
#pragma once

#include <QDialog>

class QLineEdit;

class CVrekChecklist : public QDialog {
    Q_OBJECT
public:
    explicit CVrekChecklist(QWidget* parent = nullptr);

    void UpdateData(bool saveAndValidate);

    QString m_strIlsFrequency;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_editIlsFrequency = nullptr;
};

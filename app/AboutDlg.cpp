#include "app/AboutDlg.h"

#include "app/ControlIds.h"
#include "app/DialogTemplate.h"

#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    CreateControls(*this, kAboutTemplate);
    setFixedSize(size());
    connect(FindControl<QPushButton>(*this, IDOK), &QPushButton::clicked, this, &QDialog::accept);
}

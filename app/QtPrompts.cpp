#include "app/QtPrompts.h"

#include "app/VrekChecklist.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// The texts carry paths and other words from outside, which must not be read as markup.
void ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, ProgramName(), QString::fromLocal8Bit(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtPattern(const QString& pattern) {
    QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& each : patterns) {
        if (each.trimmed() == QLatin1String("*.*")) {
            each = QStringLiteral("*");
        }
    }
    return patterns.join(QLatin1Char(' '));
}

std::optional<std::string> RunFileDialog(QFileDialog& dialog, const FileDialogOptions& options) {
    if (!options.filter.empty()) {
        // The list shows each filter's name as written; the patterns only choose the files.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(NameFiltersOf(options.filter));
    }
    dialog.setDefaultSuffix(QString::fromLocal8Bit(options.defaultExtension));
    const QString initial = QString::fromLocal8Bit(options.initialName);
    if (!initial.isEmpty()) {
        dialog.selectFile(initial);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst().toLocal8Bit().toStdString();
}

} // namespace

QString ProgramName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QStringList NameFiltersOf(const std::string& filter) {
    const QStringList parts = QString::fromLocal8Bit(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QtPattern(parts[i + 1]));
    }
    return filters;
}

void CQtPrompts::MessageBox(const std::string& text) {
    ShowBox(m_parent, QMessageBox::Warning, text);
}

void CQtPrompts::ErrorBox(const std::string& text) {
    ShowBox(m_parent, QMessageBox::Critical, text);
}

std::optional<std::string> CQtPrompts::OpenFile(const FileDialogOptions& options) {
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, options);
}

std::optional<std::string> CQtPrompts::SaveFile(const FileDialogOptions& options) {
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The report is appended to, so an existing file is not in danger.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return RunFileDialog(dialog, options);
}

void CQtPrompts::ShowChecklist(const std::string& ilsFrequency) {
    CVrekChecklist checklist(m_parent);
    checklist.m_strIlsFrequency = QString::fromLocal8Bit(ilsFrequency);
    checklist.exec();
}

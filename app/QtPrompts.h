// The program's answers to the logic's questions: real message boxes, file dialogs and the
// checklist, each modal over the main window.
#pragma once

#include "platform/prompts/Prompts.h"

#include <QStringList>

class QWidget;

class CQtPrompts : public Prompts {
public:
    explicit CQtPrompts(QWidget* parent) : m_parent(parent) {}

    void MessageBox(const std::string& text) override;
    void ErrorBox(const std::string& text) override;
    std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
    void ShowChecklist(const std::string& ilsFrequency) override;

private:
    QWidget* m_parent;
};

// The caption of every box: the base name of the program's executable.
QString ProgramName();

// "Name (*.ext)|*.ext|All Files (*.*)|*.*||" as file dialog name filters: each name as written,
// then in parentheses the patterns that choose its files, where "*.*" means every file, as the
// filter's author meant it. A dialog that hides the patterns shows the names as written.
QStringList NameFiltersOf(const std::string& filter);

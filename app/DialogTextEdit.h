// The several-line edit of a dialog: Tab moves on to the next control and Enter belongs to the
// window (it closes it as OK does); Ctrl+Enter breaks the line.
#pragma once

#include <QPlainTextEdit>

class CDialogTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CDialogTextEdit(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

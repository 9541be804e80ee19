#include "app/DialogTextEdit.h"

#include <QKeyEvent>

CDialogTextEdit::CDialogTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void CDialogTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QPlainTextEdit::keyPressEvent(event);
    } else if (event->modifiers() & Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\n"));
    } else {
        event->ignore(); // on to the window
    }
}

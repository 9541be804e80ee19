// A Qt window laid out from one of the fixed templates.
#pragma once

#include "app/DialogTemplateData.h"

#include <QRect>
#include <QWidget>
#include <span>
#include <vector>

class QDialog;

// Gives the dialog the template's caption, font and size, and creates its controls as its
// children, each at its converted rectangle, in template order. The result follows that order.
std::vector<QWidget*> CreateControls(QDialog& dialog, const DialogTemplate& dialogTemplate);

// The control of the dialog created with `id`; nullptr when there is none.
QWidget* FindControl(const QWidget& dialog, int id);
template <class Control> Control* FindControl(const QWidget& dialog, int id) {
    return qobject_cast<Control*>(FindControl(dialog, id));
}

// A window laid out from a fixed template: its caption, size and font, and its controls in
// template order, which is also their tab order.
#pragma once

#include <QRect>
#include <QWidget>
#include <span>
#include <vector>

class QDialog;

enum class ControlKind {
    GroupBox,
    Label,
    Picture, // a bitmap, shown at its own size
    Icon,    // the application icon, at the system icon size
    PushButton,
    RadioButton,
    CheckBox,
    Edit,
    ComboBox,
    ListView,
    Link,
};

enum ControlStyle : unsigned {
    kTabStop = 1u << 0,
    kHidden = 1u << 1,
    kDisabled = 1u << 2,
    kReadOnly = 1u << 3,
    kMultiLine = 1u << 4,
    kCentre = 1u << 5,
    kRight = 1u << 6,
    kDefaultButton = 1u << 7,
};

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text; // with its mnemonic
    int resource;     // the bitmap or icon of a picture, else 0
    QRect units;      // position and size in dialog units
    unsigned style;
    const char* target; // the address a link opens, else nullptr
};

struct DialogTemplate {
    const char* caption;
    QSize units;
    int pointSize;
    std::span<const ControlTemplate> controls;
};

extern const DialogTemplate kMainTemplate;      // 102
extern const DialogTemplate kAboutTemplate;     // 100
extern const DialogTemplate kChecklistTemplate; // 140

// Gives the dialog the template's caption, font and size, and creates its controls as its
// children, each at its converted rectangle, in template order. The result follows that order.
std::vector<QWidget*> CreateControls(QDialog& dialog, const DialogTemplate& dialogTemplate);

// The control of the dialog created with `id`; nullptr when there is none.
QWidget* FindControl(const QWidget& dialog, int id);
template <class Control> Control* FindControl(const QWidget& dialog, int id) {
    return qobject_cast<Control*>(FindControl(dialog, id));
}

// The windows' fixed templates as plain data, for every window renderer: each window's caption,
// size and font, and its controls in template order, which is also their tab order.
#pragma once

#include <span>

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

// Where a control or a window sits, in dialog units.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

struct DialogSize {
    int width;
    int height;
};

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text; // with its mnemonic
    int resource;     // the bitmap or icon of a picture, else 0
    DialogRect units; // position and size in dialog units
    unsigned style;
    const char* target; // the address a link opens, else nullptr
};

struct DialogTemplate {
    const char* caption;
    DialogSize units;
    int pointSize;
    std::span<const ControlTemplate> controls;
};

extern const DialogTemplate kMainTemplate;      // 102
extern const DialogTemplate kAboutTemplate;     // 100
extern const DialogTemplate kChecklistTemplate; // 140

#include "app/DialogTemplate.h"

#include "app/DialogFont.h"
#include "app/DialogTextEdit.h"
#include "app/DialogUnits.h"
#include "app/LinkButton.h"
#include "app/Resources.h"
#include "app/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

QString ControlName(int id) {
    return QStringLiteral("control%1").arg(id);
}

Qt::Alignment TextAlignment(unsigned style) {
    if (style & kCentre) {
        return Qt::AlignHCenter;
    }
    return (style & kRight) ? Qt::AlignRight : Qt::AlignLeft;
}

QLabel* CreatePicture(QDialog& dialog, const QPixmap& pixmap) {
    auto* picture = new QLabel(&dialog);
    picture->setPixmap(pixmap);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QWidget* CreateEdit(QDialog& dialog, const ControlTemplate& control) {
    if (control.style & kMultiLine) {
        auto* edit = new CDialogTextEdit(&dialog);
        edit->setReadOnly(control.style & kReadOnly);
        return edit;
    }
    auto* edit = new QLineEdit(&dialog);
    edit->setReadOnly(control.style & kReadOnly);
    edit->setAlignment(TextAlignment(control.style) | Qt::AlignVCenter);
    return edit;
}

QComboBox* CreateComboBox(QDialog& dialog) {
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QTreeWidget* CreateReportView(QDialog& dialog) {
    auto* view = new QTreeWidget(&dialog);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->header()->setSectionsMovable(false);
    view->header()->setStretchLastSection(false);
    return view;
}

QWidget* CreateWidget(QDialog& dialog, const ControlTemplate& control) {
    const QString text = QString::fromLatin1(control.text);
    switch (control.kind) {
    case ControlKind::GroupBox:
        return new QGroupBox(text, &dialog);
    case ControlKind::Label:
        return new CStaticText(text, TextAlignment(control.style), &dialog);
    case ControlKind::Picture:
        return CreatePicture(dialog, LoadBitmap(control.resource));
    case ControlKind::Icon:
        return CreatePicture(dialog, LoadAppIcon().pixmap(32, 32));
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(control.style & kDefaultButton);
        return button;
    }
    case ControlKind::RadioButton:
        return new QRadioButton(text, &dialog);
    case ControlKind::CheckBox:
        return new QCheckBox(text, &dialog);
    case ControlKind::Edit:
        return CreateEdit(dialog, control);
    case ControlKind::ComboBox:
        return CreateComboBox(dialog);
    case ControlKind::ListView:
        return CreateReportView(dialog);
    case ControlKind::Link:
        return new CLinkButton(text, QUrl(QString::fromLatin1(control.target)), &dialog);
    }
    return nullptr;
}

bool TakesInput(ControlKind kind) {
    return kind != ControlKind::GroupBox && kind != ControlKind::Label &&
           kind != ControlKind::Picture && kind != ControlKind::Icon;
}

// A picture keeps its image's own size; a drop-down's rectangle includes its open list, so
// the closed box takes only the height its font needs.
QRect PixelRect(const QWidget& widget, const ControlTemplate& control, DialogBaseUnits base) {
    QRect rect = DialogUnitsToPixels(control.units, base);
    if (const auto* picture = qobject_cast<const QLabel*>(&widget); picture && control.resource) {
        rect.setSize(picture->pixmap().size());
    } else if (control.kind == ControlKind::ComboBox) {
        rect.setHeight(std::min(rect.height(), widget.sizeHint().height()));
    }
    return rect;
}

} // namespace

std::vector<QWidget*> CreateControls(QDialog& dialog, const DialogTemplate& dialogTemplate) {
    dialog.setWindowTitle(QString::fromLatin1(dialogTemplate.caption));
    dialog.setFont(DialogFont(dialogTemplate.pointSize));
    const DialogBaseUnits base = BaseUnitsOf(dialog.font());
    dialog.resize(DialogUnitsToPixels(dialogTemplate.units, base));

    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateWidget(dialog, control);
        widget->setProperty("controlId", control.id);
        if (control.id != -1) {
            widget->setObjectName(ControlName(control.id));
        }
        if (control.resource) {
            widget->setProperty("resourceId", control.resource);
        }
        widget->setGeometry(PixelRect(*widget, control, base));
        if (control.style & kTabStop) {
            widget->setFocusPolicy(Qt::StrongFocus);
        } else {
            widget->setFocusPolicy(TakesInput(control.kind) ? Qt::ClickFocus : Qt::NoFocus);
        }
        widget->setEnabled(!(control.style & kDisabled));
        if (control.style & kHidden) {
            widget->hide();
        }
        widgets.push_back(widget);
    }
    return widgets;
}

QWidget* FindControl(const QWidget& dialog, int id) {
    return dialog.findChild<QWidget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}

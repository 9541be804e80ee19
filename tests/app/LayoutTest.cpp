// Every control of the three windows where its template puts it: the template's rectangle in
// dialog units, converted with the base units of the window's font (a quarter of the average
// width of the 52 letters, an eighth of the height), with its kind, text and keyboard stop.
#include "app/AboutDlg.h"
#include "app/Vrek1Dlg.h"
#include "app/VrekChecklist.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/app/AppTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace {

enum class Kind {
    Group,
    Text,
    Picture,
    Icon,
    Push,
    Radio,
    Check,
    Edit,
    MultiEdit,
    Combo,
    List,
    Link
};

struct Row {
    Kind kind;
    int id;           // -1 for the unnumbered ones, found by text or picture
    const char* text; // as written in the template, mnemonic included
    int resource;
    int x, y, cx, cy;
    bool tabStop;
};

// Template 102.
const Row kMain[] = {
    {Kind::Group, -1, "Landing Report", 0, 214, 154, 273, 149, false},
    {Kind::List, 1010, "", 0, 227, 170, 248, 103, true},
    {Kind::Group, -1, "Position Set", 0, 7, 7, 196, 321, false},
    {Kind::Text, -1, "Airport (ICAO code)", 0, 22, 22, 59, 8, false},
    {Kind::Text, -1, "Runway", 0, 22, 57, 30, 8, false},
    {Kind::Combo, 1002, "", 0, 103, 55, 71, 30, true},
    {Kind::Radio, 1003, "4NM", 0, 144, 174, 30, 10, false},
    {Kind::Radio, 1005, "8NM", 0, 144, 224, 30, 10, false},
    {Kind::Radio, 1014, "12NM Left", 0, 22, 310, 46, 10, false},
    {Kind::Radio, 1015, "12NM Right", 0, 144, 310, 51, 10, false},
    {Kind::Radio, 1007, "12NM", 0, 90, 310, 34, 10, false},
    {Kind::Text, -1, "Position", 0, 22, 80, 30, 8, false},
    {Kind::Group, -1, "Weather Settings", 0, 214, 7, 273, 139, false},
    {Kind::Push, 1017, "&Set!", 0, 145, 79, 50, 20, true},
    {Kind::Edit, 1018, "", 0, 259, 314, 141, 14, true},
    {Kind::Push, 1019, "TEST", 0, 19, 125, 37, 14, true},
    {Kind::Push, 1020, "Sa&ve", 0, 263, 281, 50, 14, true},
    {Kind::Check, 1011, "&Automatic Save", 0, 379, 283, 79, 10, true},
    {Kind::Text, -1, "Weather (Metar)", 0, 229, 24, 59, 8, false},
    {Kind::MultiEdit, 1021, "", 0, 227, 42, 248, 81, true},
    {Kind::Push, 1022, "Se&t!", 0, 425, 21, 50, 14, true},
    {Kind::Push, 1023, "&Load", 0, 369, 21, 50, 14, true},
    {Kind::Picture, -1, "", 138, 71, 79, 66, 172, false},
    {Kind::Picture, -1, "", 137, 20, 251, 170, 54, false},
    {Kind::Text, -1, "To get information about Metar in FSX, please refer to", 0, 232, 130, 159, 8,
     false},
    {Kind::Link, 1024, "FSX SDK Reference Page.", 0, 391, 131, 82, 10, true},
    {Kind::Edit, 1025, "", 0, 103, 20, 71, 13, true},
    {Kind::Text, -1, "(To find Airport Code, please refer to", 0, 28, 37, 112, 8, false},
    {Kind::Text, -1, ".)", 0, 165, 37, 8, 8, false},
    {Kind::Link, 1026, "Wiki Link", 0, 138, 38, 27, 14, true},
    {Kind::Text, -1, "Status : ", 0, 230, 316, 24, 8, false},
    {Kind::Push, 1027, "About..", 0, 412, 314, 50, 14, true},
};

// Template 100.
const Row kAbout[] = {
    {Kind::Icon, -1, "", 128, 14, 14, 20, 20, false},
    {Kind::Text, -1, "Vrek (Tervane : Landing Training Environment for FSX) Version 1.6", 0, 42, 14,
     243, 8, false},
    {Kind::Push, 1, "OK", 0, 235, 98, 50, 14, true},
};

// Template 140.
const Row kChecklist[] = {
    {Kind::Push, 1, "Close", 0, 58, 153, 50, 14, true},
    {Kind::Text, -1, "Fuel\nWeight and Balance\nTime\nWeather", 0, 26, 7, 68, 36, false},
    {Kind::Text, -1, "Flaps\nLanding Gear\nSpeedbrake", 0, 26, 97, 55, 26, false},
    {Kind::Text, -1, "Power\nTrim\nVref\nAutobrakes", 0, 26, 45, 57, 34, false},
    {Kind::Text, -1, "When ready, pause FSX and\npress \"Ctrl + Shift + A\" to go!", 0, 7, 131, 151,
     20, false},
    {Kind::Text, -1, "... SET\n... SET\n... SET\n... SET", 0, 91, 7, 48, 34, false},
    {Kind::Text, -1, "... SET\n... SET\n... SELECTED\n... As Required", 0, 87, 45, 52, 33, false},
    {Kind::Text, -1, "... SET\n... DOWN\n...ARMED", 0, 89, 97, 50, 27, false},
    {Kind::Edit, 1018, "", 0, 99, 80, 40, 12, true},
    {Kind::Text, -1, "ILS Frequency", 0, 26, 82, 55, 8, false},
};

struct Base {
    int cx;
    int cy;
};

Base BaseOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(letters + 26) / 52, metrics.height()};
}

int Scale(int units, int base, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
}

QString WidgetText(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

const QWidget* FindRow(const QWidget& dialog, const Row& row) {
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant id = child->property("controlId");
        if (!id.isValid() || id.toInt() != row.id) {
            continue;
        }
        if (row.id != -1 ||
            (row.resource && child->property("resourceId").toInt() == row.resource) ||
            (!row.resource && WidgetText(child) == row.text)) {
            return child;
        }
    }
    return nullptr;
}

bool IsKind(const QWidget* widget, Kind kind) {
    switch (kind) {
    case Kind::Group:
        return qobject_cast<const QGroupBox*>(widget);
    case Kind::Text:
    case Kind::Picture:
    case Kind::Icon:
        return qobject_cast<const QLabel*>(widget);
    case Kind::Push:
        return widget->inherits("QPushButton");
    case Kind::Radio:
        return widget->inherits("QRadioButton");
    case Kind::Check:
        return widget->inherits("QCheckBox");
    case Kind::Edit:
        return qobject_cast<const QLineEdit*>(widget);
    case Kind::MultiEdit:
        return qobject_cast<const QPlainTextEdit*>(widget);
    case Kind::Combo:
        return qobject_cast<const QComboBox*>(widget);
    case Kind::List:
        return qobject_cast<const QTreeWidget*>(widget);
    case Kind::Link:
        return widget->inherits("CLinkButton");
    }
    return false;
}

void ExpectLayout(const QWidget& dialog, std::span<const Row> rows, int pointSize, QSize units) {
    const QFont font = dialog.font();
    EXPECT_TRUE(font.family() == "Microsoft Sans Serif" || font.family() == "Liberation Sans")
        << font.family().toStdString();
    EXPECT_EQ(font.pixelSize(), Scale(pointSize, 96, 72));
    const Base base = BaseOf(font);
    EXPECT_EQ(dialog.size(),
              QSize(Scale(units.width(), base.cx, 4), Scale(units.height(), base.cy, 8)));

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " " + std::to_string(row.id));
        const QWidget* widget = FindRow(dialog, row);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(IsKind(widget, row.kind));
        const QRect rect = widget->geometry();
        EXPECT_EQ(rect.x(), Scale(row.x, base.cx, 4));
        EXPECT_EQ(rect.y(), Scale(row.y, base.cy, 8));
        if (row.kind == Kind::Picture || row.kind == Kind::Icon) {
            // Pictures keep the size of their image; the icon is the system icon size.
            const QSize own = row.kind == Kind::Icon ? QSize(32, 32)
                              : row.resource == 137  ? QSize(339, 107)
                                                     : QSize(132, 344);
            EXPECT_EQ(rect.size(), own);
            EXPECT_EQ(qobject_cast<const QLabel*>(widget)->pixmap().size(), own);
            continue;
        }
        EXPECT_EQ(rect.width(), Scale(row.cx, base.cx, 4));
        if (row.kind == Kind::Combo) {
            // The template's height includes the open list; the closed box is what shows.
            EXPECT_LE(rect.height(), Scale(row.cy, base.cy, 8));
            EXPECT_GE(rect.height(), base.cy);
        } else {
            EXPECT_EQ(rect.height(), Scale(row.cy, base.cy, 8));
        }
        EXPECT_EQ(bool(widget->focusPolicy() & Qt::TabFocus), row.tabStop);
    }
}

class Layout : public ::testing::Test {
protected:
    Layout() {
        ResetLinkStateForTest();
        folder.PointAt(apptest::UnusedPort());
    }
    apptest::WorkFolder folder;
    ScriptedPrompts prompts;
};

TEST_F(Layout, MainWindowControlsSitWhereTheTemplatePutsThem) {
    CVrek1Dlg dlg(&prompts);
    dlg.show();
    ExpectLayout(dlg, kMain, 10, {494, 335});
}

TEST_F(Layout, AboutBoxControlsSitWhereTheTemplatePutsThem) {
    CAboutDlg about;
    ExpectLayout(about, kAbout, 10, {292, 119});
    EXPECT_EQ(about.windowTitle(), "About Vrek 1.6");
    EXPECT_EQ(about.minimumSize(), about.maximumSize()); // a fixed frame
}

TEST_F(Layout, ChecklistControlsSitWhereTheTemplatePutsThem) {
    CVrekChecklist checklist;
    ExpectLayout(checklist, kChecklist, 12, {165, 174});
    EXPECT_EQ(checklist.windowTitle(), "Tervane CHECKLIST");
    EXPECT_EQ(checklist.minimumSize(), checklist.maximumSize());
}

// Every line of every text fits inside its control, so nothing is cut off.
TEST_F(Layout, EveryTextFitsItsControl) {
    CVrek1Dlg dlg(&prompts);
    dlg.show();
    CAboutDlg about;
    CVrekChecklist checklist;
    for (const QWidget* window :
         {static_cast<const QWidget*>(&dlg), static_cast<const QWidget*>(&about),
          static_cast<const QWidget*>(&checklist)}) {
        for (const QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->text().isEmpty()) {
                continue;
            }
            const QFontMetrics metrics(label->font());
            const QStringList lines = label->text().split('\n');
            EXPECT_LE(lines.size() * metrics.height(), label->height())
                << label->text().toStdString();
            for (const QString& line : lines) {
                EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
            }
        }
    }
}

} // namespace

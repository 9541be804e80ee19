// The three windows as the system creates them from the templates, each through the procedure
// the trainer runs it with: every control of the template, in its order, of its class, with its
// number and text, at its rectangle as the system itself converts the dialog units.
#include "app/win32/AboutDlgWin32.h"
#include "app/win32/ChecklistWin32.h"
#include "app/win32/DialogTemplateWin32.h"
#include "tests/app/win32/TrainerDialogFixture.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TemplateCase {
    const char* name;
    const DialogTemplate* dialog;
    DLGPROC proc; // null: the main window's own
};

void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.name;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> out;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        out.push_back(child);
    }
    return out;
}

RECT ClientRectOf(HWND dialog, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The pictures' own sizes, as the Qt windows draw them too; the icon at the system's icon size.
SIZE OwnSize(const ControlTemplate& control) {
    if (control.kind == ControlKind::Icon) {
        return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    }
    return control.resource == 137 ? SIZE{339, 107} : SIZE{132, 344};
}

class TemplateLayout : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override {
        const TemplateCase& c = GetParam();
        if (c.proc == nullptr) {
            trainer_ = std::make_unique<TrainerDialog>();
            dialog_ = trainer_->Open();
        } else {
            dialog_ = win32::CreateTemplateDialog(*c.dialog, nullptr, c.proc,
                                                  reinterpret_cast<LPARAM>(&frequency_));
        }
        ASSERT_NE(dialog_, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        if (dialog_ != nullptr && trainer_ == nullptr) {
            DestroyWindow(dialog_);
        }
    }

    const std::string frequency_ = "110.70";
    std::unique_ptr<TrainerDialog> trainer_;
    HWND dialog_ = nullptr;
};

TEST_P(TemplateLayout, EveryControlIsWhereTheTemplatePutsIt) {
    const DialogTemplate& dialog = *GetParam().dialog;
    const std::vector<HWND> children = Children(dialog_);
    ASSERT_EQ(children.size(), dialog.controls.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ControlTemplate& control = dialog.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + control.text + "\"");
        EXPECT_EQ(ClassOf(children[i]), win32::ControlClass(control.kind));
        EXPECT_EQ(static_cast<int>(static_cast<short>(GetDlgCtrlID(children[i]))), control.id);
        // Position and size are converted each on its own, as the system creates controls.
        RECT units{control.units.x, control.units.y, control.units.width, control.units.height};
        ASSERT_TRUE(MapDialogRect(dialog_, &units));
        const RECT expected{units.left, units.top, units.left + units.right,
                            units.top + units.bottom};
        const RECT actual = ClientRectOf(dialog_, children[i]);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        // A picture takes its image's size, and a closed drop-down list the height of one line.
        if (control.kind == ControlKind::Picture || control.kind == ControlKind::Icon) {
            const SIZE own = OwnSize(control);
            EXPECT_EQ(actual.right - actual.left, own.cx);
            EXPECT_EQ(actual.bottom - actual.top, own.cy);
        } else {
            EXPECT_EQ(actual.right, expected.right);
            if (control.kind != ControlKind::ComboBox) {
                EXPECT_EQ(actual.bottom, expected.bottom);
            }
        }
        // The dialog is not shown: a control's own style tells whether it would be.
        const LONG style = GetWindowLongW(children[i], GWL_STYLE);
        EXPECT_EQ((style & WS_VISIBLE) != 0, (control.style & kHidden) == 0);
        EXPECT_EQ(IsWindowEnabled(children[i]) != 0, (control.style & kDisabled) == 0);
    }
}

TEST_P(TemplateLayout, TheCaptionAndTheClientAreaAreTheTemplates) {
    const DialogTemplate& dialog = *GetParam().dialog;
    wchar_t caption[128] = {};
    GetWindowTextW(dialog_, caption, 128);
    const std::string expected = dialog.caption;
    EXPECT_EQ(std::wstring(caption), std::wstring(expected.begin(), expected.end()));
    RECT size{0, 0, dialog.units.width, dialog.units.height};
    ASSERT_TRUE(MapDialogRect(dialog_, &size));
    RECT client{};
    GetClientRect(dialog_, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Win32, TemplateLayout,
    ::testing::Values(TemplateCase{"Main", &kMainTemplate, nullptr},
                      TemplateCase{"About", &kAboutTemplate, win32::AboutDialogProc},
                      TemplateCase{"Checklist", &kChecklistTemplate, win32::ChecklistDialogProc}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The pilot's boxes and file dialogs on Windows, as the system shows them: each box with the
// program's name as caption and its icon, and the file dialogs with the filter, the initial
// name and the default extension they were given, leaving the working folder where it was.
#include "app/win32/Win32Prompts.h"

#include "app/win32/DialogControls.h"
#include "tests/app/win32/NextDialog.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The ids of the system's file dialog controls: the file types' list and the file name box.
constexpr int kFileTypes = 0x470;
constexpr int kFileName = 0x47c;

// Gives at most 511 characters, as the array's last place goes to the terminator; a window without
// text, or a failed call, leaves the zeroed array and so an empty string.
std::wstring TextOfWindow(HWND window) {
    std::array<wchar_t, 512> text{};
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::vector<std::wstring> ComboEntries(HWND combo) {
    std::vector<std::wstring> out;
    // A null combo box answers 0 and a failed count is negative, so both give an empty list.
    const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::array<wchar_t, 256> text{};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text.data()));
        out.emplace_back(text.data());
    }
    return out;
}

// The file name box of a file dialog: the edit inside its combo box.
HWND FileNameEdit(HWND dialog) {
    const std::vector<HWND> edits = ChildrenOfClass(GetDlgItem(dialog, kFileName), L"Edit");
    return edits.empty() ? nullptr : edits.front();
}

// Goes into `folder` first, as a pilot looking for a file does, then chooses `name` there.
void ChooseInFolder(HWND dialog, const wchar_t* folder, const wchar_t* name) {
    // The first OK is sent, so the dialog has dealt with the folder before the name is typed over
    // it. The second is posted because it ends the dialog: the handler that called this can return
    // first.
    SetWindowTextW(FileNameEdit(dialog), folder);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    SetWindowTextW(FileNameEdit(dialog), name);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

struct BoxCase {
    const char* name;
    void (Prompts::*show)(const std::string&);
    // A resource number in the form of a pointer, not readable text: it may be handed to LoadIconA
    // but never printed.
    const char* icon; // the system's icon the box shows
};

// Without this the test framework would print a failing case as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class Win32Box : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Win32Box, HasTheProgramsNameAsCaptionTheTextAndItsIcon) {
    const BoxCase& c = GetParam();
    std::wstring caption;
    std::wstring text;
    HANDLE icon = nullptr;
    // The handler is set up before the box is shown, because the call that shows it returns only
    // once the handler's posted OK has closed it.
    OnNextDialog([&](HWND box) {
        caption = TextOfWindow(box);
        text = TextOfWindow(GetDlgItem(box, 0xFFFF));
        for (HWND child : ChildrenOfClass(box, L"Static")) {
            // A static control that holds no icon answers null, so the one with the message text
            // doesn't overwrite the icon found.
            if (HANDLE shown = reinterpret_cast<HANDLE>(SendMessageW(child, STM_GETICON, 0, 0))) {
                icon = shown;
            }
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    CWin32Prompts prompts;
    (prompts.*c.show)("Cannot write report file! [C:\\reports\\LandingReport.txt]");
    // Checked first: if no box was handled, the captured values are still empty and comparing them
    // would say nothing.
    ASSERT_TRUE(NextDialogHandled());
    EXPECT_EQ(caption, win32::ProgramName());
    // The literal keeps the test from passing when ProgramName and the caption are wrong in the
    // same way.
    EXPECT_EQ(caption, L"win32_layout_test");
    EXPECT_EQ(text, L"Cannot write report file! [C:\\reports\\LandingReport.txt]");
    // System icons are shared, so loading the same one again gives the same handle and the handles
    // can be compared directly.
    EXPECT_EQ(icon, LoadIconA(nullptr, c.icon));
}

INSTANTIATE_TEST_SUITE_P(Win32, Win32Box,
                         ::testing::Values(BoxCase{"Message", &Prompts::MessageBox,
                                                   IDI_EXCLAMATION},
                                           BoxCase{"Error", &Prompts::ErrorBox, IDI_HAND}),
                         [](const auto& info) { return std::string(info.param.name); });

class Win32FileDialog : public ::testing::Test {
protected:
    Win32FileDialog() { std::filesystem::create_directory(folder_.File("metars")); }

    // The order matters: here_ is built from folder_'s path, and as the later member it is
    // destroyed before the folder is.
    vrektest::TempFolder folder_;
    vrektest::WorkingDirectory here_{folder_.Path()};
    CWin32Prompts prompts_;
};

TEST_F(Win32FileDialog, OpenListsTheFilterAndGivesTheChosenFileWithoutMovingTheWorkingFolder) {
    const std::filesystem::path chosen = folder_.Path() / "metars" / "kjfk.metar";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // dialog looks for it.
    std::ofstream(chosen) << "KJFK 121851Z";
    std::vector<std::wstring> types;
    OnNextDialog([&](HWND dialog) {
        types = ComboEntries(GetDlgItem(dialog, kFileTypes));
        ChooseInFolder(dialog, L"metars", L"kjfk.metar");
    });
    FileDialogOptions options;
    // Label and pattern alternate between the bars, so these two pairs must appear as two entries
    // showing the labels alone.
    options.filter = "Metar Files (*.metar)|*.metar|All Files (*.*)|*.*||";
    const auto answer = prompts_.OpenFile(options);
    ASSERT_TRUE(NextDialogHandled());
    EXPECT_EQ(types, (std::vector<std::wstring>{L"Metar Files (*.metar)", L"All Files (*.*)"}));
    ASSERT_TRUE(answer.has_value());
    // Compares which file is meant, not how the path is spelled, so differences in case or short
    // names don't matter.
    EXPECT_TRUE(std::filesystem::equivalent(*answer, chosen)) << *answer;
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder_.Path()));
}

TEST_F(Win32FileDialog, SaveStartsWithTheInitialNameAndAddsTheDefaultExtension) {
    std::wstring initial;
    OnNextDialog([&](HWND dialog) {
        initial = TextOfWindow(FileNameEdit(dialog));
        ChooseInFolder(dialog, L"metars", L"mine");
    });
    FileDialogOptions options;
    options.defaultExtension = "txt";
    options.initialName = "LandingReport.txt";
    const auto answer = prompts_.SaveFile(options);
    ASSERT_TRUE(NextDialogHandled());
    EXPECT_EQ(initial, L"LandingReport.txt");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(std::filesystem::path(*answer).filename(), "mine.txt");
    // The test never writes mine.txt, and equivalent needs paths that exist, so the folder is
    // compared instead of the file.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(*answer).parent_path(),
                                            folder_.File("metars")));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder_.Path()));

    // Cancelling must give no answer at all, which is different from an empty name.
    OnNextDialog([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(prompts_.SaveFile(options), std::nullopt);
    EXPECT_TRUE(NextDialogHandled());
}

} // namespace

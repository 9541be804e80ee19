/*
 * Prepares the trainer's state and working folder, opens the main window on them, and lets a test
 * run that window's messages and read its texts. The window runs no message loop of its own here,
 * so whatever is posted to it waits until PumpUntil dispatches it on the calling thread.
 */
#include "tests/app/win32/TrainerDialogFixture.h"

#include "app/win32/DialogControls.h"
#include "tests/app/SampleData.h"
#include "tests/app/TrainerState.h"
#include "tests/support/LoopbackListener.h"

#include <thread>

TrainerDialog::TrainerDialog() {
    ResetTrainerStateForTest();
    folder.PointAt(vrektest::UnusedLoopbackPort());
    folder.Write("r4.csv", kSampleRunwayFile);
}

TrainerDialog::~TrainerDialog() {
    dlg.reset();
}

HWND TrainerDialog::Open() {
    dlg = std::make_unique<CVrek1DlgWin32>(&prompts);
    return dlg->Create();
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::wstring TextOf(HWND dialog, int id) {
    return win32::ControlTextOf(dialog, id);
}

std::wstring ListCell(HWND dialog, int row, int column) {
    return win32::ListViewCell(GetDlgItem(dialog, IDC_REPORT_LIST), row, column);
}

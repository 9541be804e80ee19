// The Win32 main window as the trainer opens it: in a working folder of its own with the runway
// file and a SimConnect.cfg that sends the link where nothing listens, with a scripted pilot,
// created through its own procedure and not shown.
#pragma once

#include "app/win32/Vrek1DlgWin32.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/ClientFolder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class TrainerDialog {
public:
    TrainerDialog();
    ~TrainerDialog(); // ends the window, and with it the link, before the folder goes
    TrainerDialog(const TrainerDialog&) = delete;
    TrainerDialog& operator=(const TrainerDialog&) = delete;

    HWND Open();

    vrektest::ClientFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<CVrek1DlgWin32> dlg;
};

// Runs the thread's messages until `condition` holds; false after `timeout`.
bool PumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

// A control's text and a report list cell, as the window shows them.
std::wstring TextOf(HWND dialog, int id);
std::wstring ListCell(HWND dialog, int row, int column);

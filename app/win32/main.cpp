// Vrek1.exe: the trainer's main window, until the pilot ends it.
#include "app/win32/Vrek1DlgWin32.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    CVrek1DlgWin32 dlg;
    dlg.DoModal();
    return 0;
}

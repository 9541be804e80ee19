#include "app/Vrek1App.h"

#include "app/Resources.h"
#include "app/Vrek1Dlg.h"

CVrek1App::CVrek1App(int& argc, char** argv) : QApplication(argc, argv) {}

bool CVrek1App::InitInstance() {
    setWindowIcon(LoadAppIcon());
    CVrek1Dlg dlg;
    dlg.exec();
    return false;
}

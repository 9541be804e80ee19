#include "app/Vrek1App.h"

int main(int argc, char** argv) {
    CVrek1App theApp(argc, argv);
    theApp.InitInstance();
    return 0;
}

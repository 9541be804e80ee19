// The application object: runs the main window as a modal dialog; when it ends, the program
// ends.
#pragma once

#include <QApplication>

class CVrek1App : public QApplication {
    Q_OBJECT
public:
    CVrek1App(int& argc, char** argv);

    // Runs the main window; false, as there is nothing left to run after it.
    bool InitInstance();
};

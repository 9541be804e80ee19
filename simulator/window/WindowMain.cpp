#include "simulator/window/WindowMain.h"

#include "simulator/RunLoop.h"
#include "simulator/window/Joystick.h"
#include "simulator/window/SimWindow.h"

#include <QApplication>
#include <QMetaObject>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace simulator::window {

namespace {

bool HaveDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
}

// Blocked before any thread starts, so only the server's signal descriptor sees them and a
// signal ends the simulator the orderly way.
void BlockQuitSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

int RunWithWindow(const Options& options, int argc, char** argv) {
    if (!HaveDisplay()) {
        std::fputs("vrek-sim: no display: running without the window\n", stderr);
        return RunSimulator(options);
    }
    BlockQuitSignals();
    QApplication app(argc, argv);
    UiBridge bridge;
    std::unique_ptr<Joystick> joystick = Joystick::Open();
    CSimWindow window(bridge);
    window.SetJoystick(joystick.get());
    window.show();
    int code = 0;
    std::thread server([&] {
        code = RunSimulator(options, &bridge);
        QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    bridge.RequestQuit();
    server.join();
    return code;
}

} // namespace simulator::window

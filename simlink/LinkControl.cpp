// How the window starts and ends the link thread.
#include "simlink/SimLink.h"

#include <cstdlib>
#include <thread>

namespace {

std::thread g_linkThread;
bool g_stopAtExitRegistered = false;

} // namespace

void StartLinkThread() {
    if (g_linkThread.joinable()) {
        return; // one link thread per run
    }
    // The window framework ends the program with exit() from inside its event loop when the
    // display goes away; a link thread still joinable then would abort the program. The handler
    // runs before the destructors of everything made before it, which the link uses.
    if (!g_stopAtExitRegistered) {
        g_stopAtExitRegistered = std::atexit(&StopLinkThread) == 0;
    }
    platform::simport::InstallSimPort(&simlink::LinkSimPort());
    g_linkThread = std::thread([] { LinkThreadProc(nullptr); });
}

void StopLinkThread() {
    g_bQuit.store(true);
    if (g_linkThread.joinable()) {
        g_linkThread.join();
    }
}

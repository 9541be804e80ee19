// How the window starts and ends the link thread.
#include "simlink/SimLink.h"

#include <thread>

namespace {

std::thread g_linkThread;

} // namespace

void StartLinkThread() {
    if (g_linkThread.joinable()) {
        return; // one link thread per run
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

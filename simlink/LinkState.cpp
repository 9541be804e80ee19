#include "simlink/LinkState.h"

std::atomic<HANDLE> g_hSimConnect{nullptr};
std::atomic<bool> g_bConnected{false};
std::atomic<bool> g_bQuit{false};

namespace {

std::atomic<LinkNotifier*> g_notifier{nullptr};

std::mutex g_statusMutex;
std::string g_strStatus;

std::mutex g_connectionMutex;
bool g_connectionOpen = false;

} // namespace

void SetLinkNotifier(LinkNotifier* notifier) {
    g_notifier.store(notifier);
    landing::SetReportNotifier(notifier);
}

LinkNotifier* GetLinkNotifier() {
    return g_notifier.load();
}

void SetStatusText(const std::string& text) {
    std::lock_guard lock(g_statusMutex);
    g_strStatus = text;
}

std::string GetStatusText() {
    std::lock_guard lock(g_statusMutex);
    return g_strStatus;
}

std::mutex& ConnectionMutex() {
    return g_connectionMutex;
}

bool ConnectionOpen() {
    return g_connectionOpen;
}

void MarkConnectionOpen(HANDLE handle) {
    std::lock_guard lock(g_connectionMutex);
    g_hSimConnect.store(handle);
    g_connectionOpen = true;
}

void CloseConnection() {
    std::lock_guard lock(g_connectionMutex);
    if (g_connectionOpen) {
        SimConnect_Close(g_hSimConnect.load());
        g_connectionOpen = false;
    }
}

void ResetLinkStateForTest() {
    g_hSimConnect.store(nullptr);
    g_bConnected.store(false);
    g_bQuit.store(false);
    SetLinkNotifier(nullptr);
    SetStatusText("");
    std::lock_guard lock(g_connectionMutex);
    g_connectionOpen = false;
}

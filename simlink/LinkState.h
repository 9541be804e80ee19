// The state the link thread shares with the window thread, and the one way the link
// reaches the window. Everything here is safe to use from either thread.
#pragma once

#include "landing/LandingResult.h"
#include "platform/simconnect/SimConnect.h"

#include <atomic>
#include <mutex>
#include <string>

// Implemented by the main window (posting UWM_NOTIFY); tests implement it with a recorder.
// Both are posts: they return at once and never wait for the window.
class LinkNotifier : public landing::ReportNotifier {
public:
    virtual void PostStatusNotice() = 0; // notice 0
    // PostReportNotice(const LandingResult&) is notice 1.
};

extern std::atomic<HANDLE> g_hSimConnect;
extern std::atomic<bool> g_bConnected;
extern std::atomic<bool> g_bQuit;

// Published once before the link thread starts; null means nobody listens. It is the
// grading's report notifier too.
void SetLinkNotifier(LinkNotifier* notifier);
LinkNotifier* GetLinkNotifier();

// g_strStatus: the latest status text, replaced whole under a lock.
void SetStatusText(const std::string& text);
std::string GetStatusText();

// The connection as the window thread sees it. The link thread marks it open after storing
// the handle and closed around its close, both under the same lock that CallOnConnection
// holds, so a window call never reaches a closed handle.
std::mutex& ConnectionMutex();
bool ConnectionOpen(); // caller holds ConnectionMutex()
void MarkConnectionOpen(HANDLE handle);
void CloseConnection();

template <class Call> HRESULT CallOnConnection(Call&& call) {
    std::lock_guard lock(ConnectionMutex());
    if (!ConnectionOpen()) {
        return E_FAIL;
    }
    return call(g_hSimConnect.load());
}

// Returns every item above to its program-start value. Tests only.
void ResetLinkStateForTest();

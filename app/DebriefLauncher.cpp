#include "app/DebriefLauncher.h"

#include "app/NotifyEvent.h"
#include "app/debrief/DebriefWnd.h"
#include "logbook/LogbookLink.h"

#include <QWidget>
#include <mutex>

namespace {

std::mutex g_mutex;
CDebriefLauncher* g_launcher = nullptr;
std::string g_storedPath;
std::int64_t g_storedId = 0;

// Analysis thread: the landing is kept for the window thread, which the notice wakes.
void PostStored(const std::string& path, std::int64_t id) {
    std::lock_guard lock(g_mutex);
    g_storedPath = path;
    g_storedId = id;
    if (g_launcher != nullptr) {
        PostNotify(g_launcher, kNoticeLandingStored);
    }
}

} // namespace

CDebriefLauncher::CDebriefLauncher(QWidget* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow) {
    {
        std::lock_guard lock(g_mutex);
        g_launcher = this;
    }
    logbook::SetStoredNotice(PostStored);
}

CDebriefLauncher::~CDebriefLauncher() {
    std::lock_guard lock(g_mutex);
    if (g_launcher == this) {
        g_launcher = nullptr;
    }
}

CDebriefWnd* CDebriefLauncher::Window() const {
    return m_window;
}

void CDebriefLauncher::Open(const std::string& path, std::optional<std::int64_t> id) {
    const bool placed = m_window != nullptr;
    if (!placed) {
        m_window = new CDebriefWnd(m_mainWindow);
    }
    m_window->Load(path, id);
    if (!placed || !m_window->isVisible()) {
        m_window->PlaceBeside(*m_mainWindow);
    }
    m_window->show();
}

bool CDebriefLauncher::event(QEvent* event) {
    if (event->type() != UWM_NOTIFY) {
        return QObject::event(event);
    }
    OnNotifyReceived(static_cast<const CNotifyEvent&>(*event));
    std::string path;
    std::int64_t id = 0;
    {
        std::lock_guard lock(g_mutex);
        path = g_storedPath;
        id = g_storedId;
    }
    if (m_afterEachLanding) {
        Open(path, id);
    } else if (m_window && m_window->isVisible()) {
        m_window->Load(path, id); // an open window follows the landings
    }
    return true;
}

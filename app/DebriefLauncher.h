// The debrief window as the main window opens it: from its context menu, and, when the pilot has
// ticked it there, after each landing the logbook stores. The window is made on first use and
// kept; it never covers the main window and leaves it as it is.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CDebriefWnd;
class QWidget;

class CDebriefLauncher : public QObject {
    Q_OBJECT
public:
    // Listens for the logbook's stored landings until destroyed.
    explicit CDebriefLauncher(QWidget* mainWindow);
    ~CDebriefLauncher() override;

    // Shows the window beside the main window with the logbook at `path`, landing `id` or the
    // latest first.
    void Open(const std::string& path, std::optional<std::int64_t> id = std::nullopt);

    bool AfterEachLanding() const { return m_afterEachLanding; }
    void SetAfterEachLanding(bool on) { m_afterEachLanding = on; }

    // Null until first opened.
    CDebriefWnd* Window() const { return m_window.get(); }

protected:
    bool event(QEvent* event) override;

private:
    QWidget* m_mainWindow;
    std::unique_ptr<CDebriefWnd> m_window;
    bool m_afterEachLanding = false;
};

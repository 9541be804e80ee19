// The debrief window as the main window opens it: from its context menu, and, when the pilot has
// ticked it there, after each landing the logbook stores. The window is made on first use and
// kept; it never covers the main window and leaves it as it is. It is the main window's own
// top-level child: the trainer runs its main window modal, which would block any other window.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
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
    CDebriefWnd* Window() const;

protected:
    bool event(QEvent* event) override;

private:
    QWidget* m_mainWindow;
    QPointer<CDebriefWnd> m_window; // owned by the main window
    bool m_afterEachLanding = false;
};

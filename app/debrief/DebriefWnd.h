// The debrief window: the last landing's charts and the logbook's history, read from the logbook
// on the window thread. A top-level window of its own, never modal, placed beside the trainer's
// window so it covers none of it.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

class CHistoryTab;
class CLastLandingTab;
class QLabel;
class QTabWidget;

class CDebriefWnd : public QWidget {
    Q_OBJECT
public:
    // A top-level window even with a parent, which owns it.
    explicit CDebriefWnd(QWidget* parent = nullptr);

    // Reads the logbook at `path`: the history, and the landing `id` (the latest without one)
    // in the first tab. A logbook that cannot be read is said in the window, which stays usable.
    void Load(const std::string& path, std::optional<std::int64_t> id = std::nullopt);

    // Moves the window beside `other`: to its right, else to its left, where the screen has room;
    // else to the side with more room, narrowed to it as far as the charts allow.
    void PlaceBeside(const QWidget& other);

    QTabWidget* Tabs() const { return m_tabs; }
    CLastLandingTab* LastLanding() const { return m_last; }
    CHistoryTab* History() const { return m_history; }
    QString Status() const;

private:
    void ShowLanding(std::int64_t id);

    std::string m_path;
    QLabel* m_status = nullptr;
    QTabWidget* m_tabs = nullptr;
    CLastLandingTab* m_last = nullptr;
    CHistoryTab* m_history = nullptr;
};

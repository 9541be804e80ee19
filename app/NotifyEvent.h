// UWM_NOTIFY: the link thread's news for the main window, posted as a Qt event of type 1025.
// Notice 0: the status text has changed; notice 1: a graded landing, carried by copy; notice 2:
// the logbook cannot be kept; notice 3: the logbook has stored a landing.
#pragma once

#include "landing/LandingResult.h"

#include <QEvent>

class QObject;

inline constexpr QEvent::Type UWM_NOTIFY = static_cast<QEvent::Type>(1025);

inline constexpr int kNoticeStatus = 0;
inline constexpr int kNoticeReport = 1;
inline constexpr int kNoticeLogbook = 2;
inline constexpr int kNoticeLandingStored = 3;

class CNotifyEvent : public QEvent {
public:
    explicit CNotifyEvent(int wParam, const LandingResult& result = {});

    int WParam() const { return m_wParam; }
    const LandingResult& Result() const { return m_result; }

private:
    int m_wParam;
    LandingResult m_result;
};

// Safe from any thread: returns at once; the receiver handles the notice on its own thread.
void PostNotify(QObject* receiver, int wParam, const LandingResult& result = {});

// Called by the receiver first thing on a notice. Qt's event queue is invisible to the thread
// checker, so the post and the receipt are paired for it here.
void OnNotifyReceived(const CNotifyEvent& event);

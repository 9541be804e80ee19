// UWM_NOTIFY: the link thread's news for the main window (app/Notices.h), posted as a Qt event
// of type 1025.
#pragma once

#include "app/Notices.h"
#include "landing/LandingResult.h"

#include <QEvent>

class QObject;

inline constexpr QEvent::Type UWM_NOTIFY = static_cast<QEvent::Type>(1025);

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

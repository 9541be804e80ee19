#include "app/NotifyEvent.h"

#include <QCoreApplication>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

CNotifyEvent::CNotifyEvent(int wParam, const LandingResult& result)
    : QEvent(UWM_NOTIFY), m_wParam(wParam), m_result(result) {}

void PostNotify(QObject* receiver, int wParam, const LandingResult& result) {
    auto* event = new CNotifyEvent(wParam, result);
#if defined(__SANITIZE_THREAD__)
    __tsan_release(event);
#endif
    QCoreApplication::postEvent(receiver, event);
}

void OnNotifyReceived(const CNotifyEvent& event) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<CNotifyEvent*>(&event));
#else
    (void)event;
#endif
}

// Answers the modal boxes and popup menus of a window test. A box is handed to the handler that
// waits for it whenever it is shown, however late; a box the handler leaves open, and one that
// opens with no handler waiting, fail the test and are closed, so no box ever hangs it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>

namespace apptest {

class ModalWatch : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    // Watches from now on; there is one, made after the application object.
    ModalWatch();
    ~ModalWatch() override;
    static ModalWatch* Instance();

    // `handle` takes the next box that opens.
    void Expect(Handler handle);
    // Drops the handlers that no box came for (at the end of each test).
    void Forget() { handlers_.clear(); }

private:
    void Poll();
    void Answer(QWidget* box, Handler handle);
    void CloseUnanswered(QWidget* box);

    QTimer poll_;
    std::deque<Handler> handlers_;
    QPointer<QWidget> answering_; // the box whose handler runs now
    QPointer<QWidget> waiting_;   // a box that no handler has taken yet
    std::chrono::steady_clock::time_point waitingSince_;
};

} // namespace apptest

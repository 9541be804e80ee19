#include "tests/app/ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <string>

namespace apptest {

namespace {

// How long a box nobody expected may stay open before the test fails and it is closed. The tests
// queue their handlers before the box can open, so this only has to be far short of a test's
// time limit.
constexpr auto kUnexpectedBoxGrace = std::chrono::seconds(3);
constexpr int kPollMs = 20;

ModalWatch* g_watch = nullptr;

QWidget* OpenBox() {
    QWidget* open = QApplication::activePopupWidget();
    return open ? open : QApplication::activeModalWidget();
}

std::string Describe(QWidget* box) {
    std::string text = box->metaObject()->className();
    text += " \"" + box->windowTitle().toStdString() + "\"";
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
        text += ": " + message->text().toStdString();
    }
    return text;
}

void Close(QWidget* box) {
    if (auto* dialog = qobject_cast<QDialog*>(box)) {
        dialog->reject();
    } else {
        box->close();
    }
}

} // namespace

ModalWatch::ModalWatch() {
    g_watch = this;
    connect(&poll_, &QTimer::timeout, this, &ModalWatch::Poll);
    poll_.start(kPollMs);
}

ModalWatch::~ModalWatch() {
    g_watch = nullptr;
}

ModalWatch* ModalWatch::Instance() {
    return g_watch;
}

void ModalWatch::Expect(Handler handle) {
    handlers_.push_back(std::move(handle));
}

void ModalWatch::Poll() {
    QWidget* box = OpenBox();
    if (!box || box == answering_) {
        return;
    }
    if (!handlers_.empty()) {
        Handler handle = std::move(handlers_.front());
        handlers_.pop_front();
        answering_ = box;
        // Run from a timer of its own, so this one goes on watching the boxes that the
        // handler itself may open.
        QTimer::singleShot(0, this, [this, box = QPointer<QWidget>(box), handle] {
            if (box) {
                Answer(box, handle);
            }
        });
        return;
    }
    CloseUnanswered(box);
}

void ModalWatch::Answer(QWidget* box, Handler handle) {
    QPointer<QWidget> guard(box);
    handle(box);
    answering_ = nullptr;
    if (guard && guard->isVisible()) {
        ADD_FAILURE() << "The handler left the box open: " << Describe(guard);
        Close(guard);
    }
}

void ModalWatch::CloseUnanswered(QWidget* box) {
    const auto now = std::chrono::steady_clock::now();
    if (box != waiting_) {
        waiting_ = box;
        waitingSince_ = now;
        return;
    }
    if (now - waitingSince_ >= kUnexpectedBoxGrace) {
        ADD_FAILURE() << "A box opened that the test did not answer: " << Describe(box);
        waiting_ = nullptr;
        Close(box);
    }
}

} // namespace apptest

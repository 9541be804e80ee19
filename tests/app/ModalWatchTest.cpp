// The watch on the window tests' boxes: a box is answered however late it opens, and a box that
// nothing closes fails the test instead of hanging it.
#include "tests/app/AppTestSupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using apptest::OnNextModal;

int ShowBox() {
    QMessageBox box(QMessageBox::Warning, "watch", "a box", QMessageBox::Ok);
    return box.exec();
}

TEST(ModalWatch, AnswersABoxThatOpensLongAfterTheHandlerWasQueued) {
    bool answered = false;
    OnNextModal([&answered](QWidget* open) {
        answered = true;
        qobject_cast<QMessageBox*>(open)->button(QMessageBox::Ok)->click();
    });
    ASSERT_FALSE(apptest::WaitUntil([] { return false; }, std::chrono::seconds(4)));
    EXPECT_EQ(ShowBox(), QMessageBox::Ok);
    EXPECT_TRUE(answered);
}

TEST(ModalWatch, ABoxTheHandlerLeavesOpenFailsTheTestAndIsClosed) {
    EXPECT_NONFATAL_FAILURE(
        {
            OnNextModal([](QWidget*) {});
            ShowBox();
        },
        "The handler left the box open: QMessageBox \"watch\": a box");
}

TEST(ModalWatch, ABoxNoHandlerWaitsForFailsTheTestAndIsClosed) {
    EXPECT_NONFATAL_FAILURE(ShowBox(), "A box opened that the test did not answer");
}

} // namespace

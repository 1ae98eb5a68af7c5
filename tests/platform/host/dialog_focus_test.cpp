#include "platform/host/desktop_host.h"
#include "platform/host/host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int settle_tries = 100;

/// Lets the window system's answers come in until `done()` holds, a second at most.
template <class Done>
bool settles(Done done)
{
    for (int i = 0; i < settle_tries && !done(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

// With no window manager on the display, nobody else hands the keyboard back to the game.
TEST(DesktopDialogs, TheGameWindowHasTheKeysAgainWhenADialogCloses)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    const std::unique_ptr<platform::Host> host = platform::make_desktop_host();
    std::string error;
    ASSERT_TRUE(host->create_window({.title = u"Dialog focus", .width = 320, .height = 240}, error))
        << error;
    ASSERT_TRUE(settles([&] { return host->is_active(); }));

    for (int round = 0; round < 2; ++round) {
        QDialog dialog(host->dialog_parent());
        QTimer::singleShot(200, &dialog, &QDialog::accept);
        host->run_dialog(dialog);
        EXPECT_TRUE(settles([&] { return host->is_active(); })) << "after dialog " << round;
    }
}

// A question asked from a dialog, like the text-editor disguise that is pinned over the game,
// stands over that dialog and hands the keys back to it, not to the game's window behind.
TEST(DesktopDialogs, AQuestionAskedFromADialogBelongsToThatDialog)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    const std::unique_ptr<platform::Host> host = platform::make_desktop_host();
    std::string error;
    ASSERT_TRUE(host->create_window({.title = u"Question owner", .width = 320, .height = 240}, error))
        << error;
    ASSERT_TRUE(settles([&] { return host->is_active(); }));

    QDialog dialog(host->dialog_parent());
    QWidget* owner = nullptr;
    bool dialog_active = false;
    QTimer::singleShot(200, &dialog, [&] {
        QTimer::singleShot(200, [&] {
            QWidget* box = QApplication::activeModalWidget();
            owner = box ? box->parentWidget() : nullptr;
            if (auto* question = qobject_cast<QDialog*>(box))
                question->done(0);
        });
        host->message_box(u"Would you like to return it?", u"Question", MB_YESNO | MB_DEFBUTTON2);
        dialog_active = settles([&] { return dialog.isActiveWindow(); });
        dialog.accept();
    });
    host->run_dialog(dialog);
    EXPECT_EQ(owner, &dialog);
    EXPECT_TRUE(dialog_active);
}

} // namespace

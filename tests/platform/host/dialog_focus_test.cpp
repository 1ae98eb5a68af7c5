#include "platform/host/desktop_host.h"
#include "platform/host/host.h"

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

} // namespace

#include "platform/qt_application.h"

#include "platform/dialog_pads.h"
#include "platform/focus_style.h"

#include <QApplication>

namespace platform {

void ensure_qt_application()
{
    if (QCoreApplication::instance())
        return;

    // Qt keeps references to the arguments.
    static char program[] = "wendrel";
    static char option[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* arguments[] = {program, option, offscreen, nullptr};
    static int argument_count = 3;
    new QApplication(argument_count, arguments);
    install_focus_style();
    install_dialog_pads();
}

} // namespace platform

#include "platform/host/qt_application.h"

#include <QApplication>

namespace platform {

void ensure_qt_application()
{
    if (QCoreApplication::instance())
        return;
    static char name[] = "wendrel";
    static char option[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* arguments[] = {name, option, offscreen, nullptr};
    static int count = 3;
    // Never destroyed: fonts in static storage may outlive any order of destruction.
    new QApplication(count, arguments);
}

} // namespace platform

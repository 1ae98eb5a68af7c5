#include "platform/displays.h"

#include "platform/host/host.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

/// The sizes offered below a monitor's own.
constexpr SIZE common_sizes[] = {
    {800, 600},   {1024, 576},  {1024, 768},  {1152, 864},  {1280, 720},
    {1280, 800},  {1280, 960},  {1280, 1024}, {1360, 768},  {1366, 768},
    {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080},
    {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160},
};

display_t make_display(RECT monitor, std::uint32_t rate)
{
    display_t display{monitor, {}};
    const auto width = monitor.right - monitor.left, height = monitor.bottom - monitor.top;
    for (const D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (const SIZE& size : common_sizes)
            if (size.cx <= width && size.cy <= height && (size.cx != width || size.cy != height))
                display.modes.push_back({static_cast<std::uint32_t>(size.cx),
                                         static_cast<std::uint32_t>(size.cy), rate, format});
        display.modes.push_back(
            {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), rate, format});
    }
    return display;
}

} // namespace

std::vector<display_t> displays()
{
    std::vector<display_t> found;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QList<QScreen*> screens = QGuiApplication::screens();
        screens.removeOne(QGuiApplication::primaryScreen());
        screens.prepend(QGuiApplication::primaryScreen());
        for (const QScreen* screen : screens) {
            if (!screen)
                continue;
            const QRect area = screen->geometry();
            const qreal ratio = screen->devicePixelRatio();
            const RECT monitor{area.x(), area.y(), area.x() + qRound(area.width() * ratio),
                               area.y() + qRound(area.height() * ratio)};
            found.push_back(
                make_display(monitor, static_cast<std::uint32_t>(qRound(screen->refreshRate()))));
        }
    }
    if (found.empty()) {
        const SIZE desktop = has_host() ? host().desktop_size() : SIZE{1920, 1080};
        found.push_back(make_display({0, 0, desktop.cx, desktop.cy}, 60));
    }
    return found;
}

} // namespace platform

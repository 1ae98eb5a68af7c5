#include "platform/host/desktop/main_window.h"

#include "platform/host/desktop/picture_window.h"
#include "platform/host/desktop/qt_menu.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr QSize smallest_canvas(320, 180);
constexpr int longest_wait_for_screen_ms = 2000;

/// How much of the window must be on a monitor for the player to get hold of it.
constexpr int least_visible_pixels = 64;

} // namespace

MainWindow::MainWindow(const WindowSpec& spec, Host& host, Listener listener)
    : listener_(std::move(listener)), picture_size_{spec.width, spec.height},
      canvas_(new QWidget(this))
{
    setWindowTitle(QString::fromStdU16String(spec.title));
    setContextMenuPolicy(Qt::NoContextMenu);
    attach_menus(*menuBar(), host);

    canvas_->setMinimumSize(smallest_canvas);
    canvas_->setFocusPolicy(Qt::StrongFocus);
    canvas_->setMouseTracking(true);
    canvas_->setPalette(QPalette(Qt::black));
    canvas_->setAutoFillBackground(true);
    setCentralWidget(canvas_);
    canvas_->setFocus();

    create();
    picture_ = new PictureWindow(windowHandle(), [&host] { host.send({WM_PAINT}); });
    installEventFilter(this);
    canvas_->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    removeEventFilter(this);
    canvas_->removeEventFilter(this);
    delete picture_;
}

void MainWindow::open(const WindowSpec& spec)
{
    place(spec.placement);
    if (spec.full_screen)
        set_full_screen(true);
    else
        show();

    const QDeadlineTimer deadline(longest_wait_for_screen_ms);
    while (!windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    activateWindow();
}

void MainWindow::place(const WindowPlacement& placement)
{
    const RECT& rect = placement.rect;
    if (rect.empty()) {
        const QRect desktop = screen()->availableGeometry();
        const QSize wanted(picture_size_.cx, picture_size_.cy + menuBar()->sizeHint().height());
        QRect centred({}, wanted.boundedTo(desktop.size()));
        centred.moveCenter(desktop.center());
        setGeometry(centred);
    } else {
        setGeometry(rect.left, rect.top, rect.width(), rect.height());
        keep_on_monitor();
    }
    if (placement.maximized)
        setWindowState(Qt::WindowMaximized);
}

void MainWindow::set_full_screen(bool full_screen)
{
    if (full_screen == isFullScreen())
        return;
    menuBar()->setVisible(!full_screen);
    if (full_screen) {
        windowed_placement_ = placement();
        showFullScreen();
    } else if (windowed_placement_.maximized) {
        showMaximized();
    } else {
        showNormal();
    }
}

WindowPlacement MainWindow::placement() const
{
    if (isFullScreen())
        return windowed_placement_;
    const QRect area = isMaximized() ? normalGeometry() : geometry();
    return {{area.x(), area.y(), area.x() + area.width(), area.y() + area.height()}, isMaximized()};
}

void MainWindow::keep_on_monitor()
{
    const auto shows_enough = [&](const QScreen* monitor) {
        const QRect visible = monitor->availableGeometry().intersected(geometry());
        return std::min(visible.width(), visible.height()) >= least_visible_pixels;
    };
    if (!isFullScreen() && std::ranges::none_of(QGuiApplication::screens(), shows_enough))
        place({});
}

QRectF MainWindow::picture_area() const
{
    const RECT area = LetterboxRect(picture_size_, {canvas_->width(), canvas_->height()});
    return QRectF(area.left, area.top, std::max(area.width(), 1), std::max(area.height(), 1));
}

POINT MainWindow::to_client(QPointF point) const
{
    const QRectF area = picture_area();
    const double x = (point.x() - area.x()) * picture_size_.cx / area.width();
    const double y = (point.y() - area.y()) * picture_size_.cy / area.height();
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

QPoint MainWindow::from_client(POINT point) const
{
    const QRectF area = picture_area();
    const double x = area.x() + point.x * area.width() / picture_size_.cx;
    const double y = area.y() + point.y * area.height() / picture_size_.cy;
    return {static_cast<int>(std::ceil(x)), static_cast<int>(std::ceil(y))};
}

bool MainWindow::eventFilter(QObject* target, QEvent* event)
{
    if (target == canvas_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        picture_->setGeometry(canvas_->geometry());
    return listener_(*target, *event);
}

} // namespace platform

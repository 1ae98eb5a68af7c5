#pragma once

#include "platform/host/host.h"

#include <QMainWindow>
#include <functional>

namespace platform {

class PictureWindow;

/// The game's window: the menu bar above a canvas, over which the picture lies.
class MainWindow final : public QMainWindow {
public:
    /// Sees the events of the window and of its canvas; true when it has dealt with one.
    using Listener = std::function<bool(QObject& target, QEvent& event)>;

    MainWindow(const WindowSpec& spec, Host& host, Listener listener);
    ~MainWindow() override;

    QWidget& canvas() const { return *canvas_; }
    PictureWindow& picture() const { return *picture_; }

    /// Shows the window as `spec` asks and waits, briefly, until it is on the screen.
    void open(const WindowSpec& spec);
    void set_full_screen(bool full_screen);
    WindowPlacement placement() const;
    void keep_on_monitor();

    /// Between points of the canvas and pixels of the game's picture.
    POINT to_client(QPointF point) const;
    QPoint from_client(POINT point) const;

private:
    bool eventFilter(QObject* target, QEvent* event) override;
    QRectF picture_area() const;
    void place(const WindowPlacement& placement);

    Listener listener_;
    SIZE picture_size_;
    QWidget* canvas_;
    PictureWindow* picture_ = nullptr;
    WindowPlacement windowed_placement_; ///< Where full screen goes back to.
};

} // namespace platform

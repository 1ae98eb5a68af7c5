#pragma once

#include "platform/gfx/context.h"

#include <QOpenGLContext>
#include <QWindow>
#include <chrono>
#include <functional>

namespace platform {

/// The OpenGL surface that shows the game. It lies over a widget of the main window and lets all
/// input fall through to it, so that focus, menus and the input method work as for any widget.
class PictureWindow final : public QWindow, public GraphicsContext {
public:
    PictureWindow(QWindow* parent, std::function<void()> on_exposed);

    /// Makes the OpenGL context, once; on failure `error` says why.
    bool open(std::string& error);

    bool MakeCurrent() override;
    SIZE WindowSize() const override;
    unsigned WindowFramebuffer() const override;
    void SwapBuffers() override;
    void SetVerticalSync(bool wait) override;
    D3DDISPLAYMODE DisplayMode() const override;

private:
    void exposeEvent(QExposeEvent*) override;
    void keep_to_refresh_rate();

    QOpenGLContext context_;
    std::function<void()> on_exposed_;
    std::chrono::steady_clock::time_point last_swap_;
};

} // namespace platform

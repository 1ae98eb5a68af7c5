#include "platform/host/desktop/picture_window.h"

#include <QScreen>
#include <algorithm>
#include <thread>
#include <utility>

namespace platform {
namespace {

constexpr std::pair<int, int> needed_version{3, 3};

QSurfaceFormat picture_format()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setVersion(needed_version.first, needed_version.second);
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    return format;
}

} // namespace

PictureWindow::PictureWindow(QWindow* parent, std::function<void()> on_exposed)
    : QWindow(parent), on_exposed_(std::move(on_exposed))
{
    setSurfaceType(OpenGLSurface);
    setFormat(picture_format());
    setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
}

bool PictureWindow::open(std::string& error)
{
    if (context_.isValid())
        return true;
    context_.setFormat(requestedFormat());
    if (context_.create() && context_.format().version() >= needed_version) {
        show();
        if (MakeCurrent())
            return true;
    }
    error = "OpenGL 3.3 is not available. Please install or update the graphics driver.";
    return false;
}

bool PictureWindow::MakeCurrent()
{
    return QOpenGLContext::currentContext() == &context_ || context_.makeCurrent(this);
}

SIZE PictureWindow::WindowSize() const
{
    const QSize pixels = isExposed() ? size() * devicePixelRatio() : QSize(0, 0);
    return {pixels.width(), pixels.height()};
}

unsigned PictureWindow::WindowFramebuffer() const
{
    return context_.defaultFramebufferObject();
}

void PictureWindow::SwapBuffers()
{
    if (requestedFormat().swapInterval() > 0)
        keep_to_refresh_rate();
    if (!isExposed())
        return;
    context_.swapBuffers(this);
    // Qt asks for this after every swap; it is also where a new swap interval takes effect.
    context_.makeCurrent(this);
}

/// Software renderers and covered windows do not wait for the retrace, and would spin.
void PictureWindow::keep_to_refresh_rate()
{
    // A little short of a whole period, so that a driver that does wait sets the pace.
    constexpr double share_of_period = 0.95;
    constexpr double lowest_rate = 30.0;
    const double rate = std::max(screen()->refreshRate(), lowest_rate);
    std::this_thread::sleep_until(last_swap_ +
                                  std::chrono::duration<double>(share_of_period / rate));
    last_swap_ = std::chrono::steady_clock::now();
}

void PictureWindow::SetVerticalSync(bool wait)
{
    QSurfaceFormat format = requestedFormat();
    format.setSwapInterval(wait ? 1 : 0);
    setFormat(format);
}

D3DDISPLAYMODE PictureWindow::DisplayMode() const
{
    const QSize pixels = screen()->size() * screen()->devicePixelRatio();
    D3DDISPLAYMODE mode{};
    mode.Width = static_cast<std::uint32_t>(pixels.width());
    mode.Height = static_cast<std::uint32_t>(pixels.height());
    mode.RefreshRate = static_cast<std::uint32_t>(qRound(screen()->refreshRate()));
    mode.Format = D3DFMT_X8R8G8B8;
    return mode;
}

void PictureWindow::exposeEvent(QExposeEvent*)
{
    if (isExposed())
        on_exposed_();
}

} // namespace platform

#pragma once

#include "platform/gfx/types.h"

#include <memory>
#include <string>

namespace platform {

/// An OpenGL 3.3 core context and the window, if any, that shows its frames.
/// The host owns it, and keeps it alive for as long as a device uses it. The
/// window needs no depth or stencil buffer.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    /// Makes the context current on this thread; false while it cannot be used.
    virtual bool MakeCurrent() = 0;

    /// The window's drawable area in device pixels; 0 x 0 when there is nothing
    /// to show a frame in.
    virtual SIZE WindowSize() const = 0;

    /// The framebuffer object that stands for the window.
    virtual unsigned WindowFramebuffer() const { return 0; }

    /// Shows what was put into the window's framebuffer.
    virtual void SwapBuffers() = 0;

    /// Says whether SwapBuffers should wait for the retrace, for hosts that can
    /// change that late.
    virtual void SetVerticalSync(bool /*wait*/) {}

    /// The mode of the screen that the window is on.
    virtual D3DDISPLAYMODE DisplayMode() const = 0;
};

/// A context that needs no display and has no window. Null when OpenGL 3.3
/// cannot be had: `error` then says why, in words fit for the player.
std::unique_ptr<GraphicsContext> CreateHeadlessContext(std::string& error);

/// Where Present puts a picture in a window: as large as fits, centred, with
/// its proportions kept.
RECT LetterboxRect(SIZE picture, SIZE window);

/// Asks the renderer behind a context what it is and can do. False unless it
/// offers OpenGL 3.3.
bool QueryAdapter(GraphicsContext& context, D3DCAPS9& caps, D3DADAPTER_IDENTIFIER9& identifier);

} // namespace platform

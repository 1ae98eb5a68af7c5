#include "platform/gfx/context.h"

#include <epoxy/egl.h>

namespace platform {

namespace {

/// The screen that a run without one pretends to have.
constexpr D3DDISPLAYMODE kVirtualScreen{.Width = 1920, .Height = 1080, .RefreshRate = 60};

class HeadlessContext final : public GraphicsContext {
public:
    HeadlessContext(EGLDisplay display, EGLContext context) : display_(display), context_(context)
    {
    }

    ~HeadlessContext() override
    {
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }

    bool MakeCurrent() override
    {
        return eglGetCurrentContext() == context_ ||
               eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }

    SIZE WindowSize() const override { return {}; }
    void SwapBuffers() override {}
    D3DDISPLAYMODE DisplayMode() const override { return kVirtualScreen; }

private:
    EGLDisplay display_;
    EGLContext context_;
};

/// All contexts share the one display, which stays open until the program ends.
EGLDisplay OpenSurfacelessDisplay()
{
    if (!epoxy_has_egl() ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return EGL_NO_DISPLAY;
    const EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    const bool opened = display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr);
    return opened ? display : EGL_NO_DISPLAY;
}

} // namespace

std::unique_ptr<GraphicsContext> CreateHeadlessContext(std::string& error)
{
    const EGLDisplay display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = "No OpenGL driver that can draw without a display was found.";
        return nullptr;
    }

    constexpr EGLint kAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,
        3,
        EGL_CONTEXT_MINOR_VERSION,
        3,
        EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
        EGL_NONE,
    };
    const EGLContext context =
        eglBindAPI(EGL_OPENGL_API)
            ? eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes)
            : EGL_NO_CONTEXT;
    if (context == EGL_NO_CONTEXT) {
        error = "The graphics driver does not offer OpenGL 3.3.";
        return nullptr;
    }
    return std::make_unique<HeadlessContext>(display, context);
}

} // namespace platform

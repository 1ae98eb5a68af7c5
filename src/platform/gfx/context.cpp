#include "platform/gfx/context.h"

#include "platform/gfx/device_state.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace platform {

namespace {

constexpr int kRequiredVersion = 33;

std::string DriverText(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

std::uint32_t DriverLimit(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

bool IsSoftwareRenderer(std::string_view description)
{
    constexpr std::string_view kMarks[] = {"llvmpipe", "softpipe", "Software"};
    return std::ranges::any_of(
        kMarks, [&](std::string_view mark) { return description.find(mark) != description.npos; });
}

} // namespace

RECT LetterboxRect(SIZE picture, SIZE window)
{
    if (picture.cx <= 0 || picture.cy <= 0)
        return {};
    const auto scaled = [](std::int64_t length, std::int64_t to, std::int64_t from) {
        return static_cast<std::int32_t>((length * to + from / 2) / from);
    };
    const std::int32_t width = std::min(window.cx, scaled(picture.cx, window.cy, picture.cy));
    const std::int32_t height = std::min(window.cy, scaled(picture.cy, window.cx, picture.cx));
    return RECT{0, 0, width, height}.moved((window.cx - width) / 2, (window.cy - height) / 2);
}

bool QueryAdapter(GraphicsContext& context, D3DCAPS9& caps, D3DADAPTER_IDENTIFIER9& identifier)
{
    if (!context.MakeCurrent() || !epoxy_is_desktop_gl() || epoxy_gl_version() < kRequiredVersion)
        return false;

    identifier = {DriverText(GL_RENDERER), DriverText(GL_VENDOR), DriverText(GL_VERSION)};
    const bool anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    const std::uint32_t shaderVersion = epoxy_glsl_version();
    caps = {.DeviceType =
                IsSoftwareRenderer(identifier.Description) ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL,
            .MaxTextureWidth = DriverLimit(GL_MAX_TEXTURE_SIZE),
            .MaxTextureHeight = DriverLimit(GL_MAX_TEXTURE_SIZE),
            .MaxAnisotropy = anisotropic ? DriverLimit(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT) : 1,
            .MaxActiveLights = kMaxActiveLights,
            .ShaderVersionMajor = shaderVersion / 100,
            .ShaderVersionMinor = shaderVersion % 100};
    return true;
}

} // namespace platform

#pragma once

// The drawing of textured quads written straight in OpenGL, for benchmarks that weigh the device
// against it. Only benchmarks include it: they link libepoxy.

#include "device/graphics/screen_quad.h"
#include "platform/gfx/context.h"
#include "platform/gfx/image.h"
#include "platform/gfx/vertex_layout.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace support {

using pellmar::graphic::screen_vertex_t;

inline constexpr int kBareWidth = 1280;
inline constexpr int kBareHeight = 720;

struct BareQuad {
    std::size_t picture = 0;
    RECTF area;
    D3DCOLOR tint = 0xFFFFFFFF;
};

/// Pictures, and the quads that show them, in order.
struct BareScene {
    std::vector<platform::Image> pictures;
    std::vector<BareQuad> quads;
};

inline constexpr const char* kVertexShader = R"glsl(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 uv;
out vec4 tint;
out vec2 place;
void main()
{
    gl_Position = vec4((position + 0.5) / vec2(640.0, 360.0) - 1.0, 0.0, 1.0);
    tint = colour;
    place = uv;
})glsl";

inline constexpr const char* kPixelShader = R"glsl(#version 330 core
uniform sampler2D picture;
in vec4 tint;
in vec2 place;
out vec4 colour;
void main()
{
    colour = texture(picture, place) * tint;
    if (colour.a <= 0.0)
        discard;
})glsl";

/// Blended, alpha-tested quads with one call each and no state changes. Its context frees
/// everything.
class BareOpenGL {
public:
    explicit BareOpenGL(const BareScene& scene) : scene_(scene)
    {
        context_->MakeCurrent();
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                             MakeTexture(GL_RGB8, {kBareWidth, kBareHeight}), 0);
        for (const platform::Image& picture : scene.pictures)
            textures_.push_back(MakeTexture(GL_RGBA8, picture));
        UseProgram();
        DescribeVertices();
        glViewport(0, 0, kBareWidth, kBareHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
    }

    void MakeCurrent() { context_->MakeCurrent(); }

    void DrawFrame() const
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const BareQuad& each : scene_.quads) {
            glBindTexture(GL_TEXTURE_2D, textures_[each.picture]);
            const auto quad = MakeScreenQuad(each.area, {0, 0, 1, 1}, each.tint);
            glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad.data());
            glDrawArrays(GL_TRIANGLE_STRIP, 0, quad.size());
        }
        glFinish();
    }

    platform::Image Read() const
    {
        platform::Image image(kBareWidth, kBareHeight);
        glReadPixels(0, 0, kBareWidth, kBareHeight, GL_BGRA, GL_UNSIGNED_BYTE, image.pixels.data());
        return image;
    }

private:
    static GLuint MakeTexture(GLint format, const platform::Image& image)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, format, image.width, image.height, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, filter, GL_NEAREST);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
        return texture;
    }

    static void UseProgram()
    {
        const GLuint program = glCreateProgram();
        for (const auto& [stage, text] : {std::pair(GL_VERTEX_SHADER, kVertexShader),
                                          std::pair(GL_FRAGMENT_SHADER, kPixelShader)}) {
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
        }
        glLinkProgram(program);
        glUseProgram(program);
    }

    static void DescribeVertices()
    {
        constexpr GLsizei kStride = sizeof(screen_vertex_t);
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        GLuint name = 0;
        glGenVertexArrays(1, &name);
        glBindVertexArray(name);
        glGenBuffers(1, &name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        glBufferData(GL_ARRAY_BUFFER, 4 * kStride, nullptr, GL_STREAM_DRAW);

        const auto layout = platform::VertexLayout::FromFVF(screen_vertex_t::fvf);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, at(layout.position));
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(layout.diffuse));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, at(layout.texCoord0));
        for (const GLuint location : {0, 1, 2})
            glEnableVertexAttribArray(location);
    }

    const BareScene& scene_;
    std::vector<GLuint> textures_;
    std::string error_;
    std::unique_ptr<platform::GraphicsContext> context_ = platform::CreateHeadlessContext(error_);
};

template <class Work>
double SecondsFor(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace support

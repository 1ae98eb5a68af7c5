// What the device costs over the same drawing written straight in OpenGL. The two take turns frame
// by frame, each on a context of its own, so that a busy machine slows both alike.

#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "support/device/graphics_fixture.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace {

using pellmar::graphic::screen_vertex_t;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr D3DCOLOR kTint = 0xC0FFFFFF;

struct Scene {
    platform::Image picture;
    std::vector<RECTF> quads;
};

Scene FourLayers()
{
    return {test_pattern(kWidth, kHeight), std::vector<RECTF>(4, {0, 0, kWidth, kHeight})};
}

Scene SmallQuads()
{
    constexpr int kEdge = 16;
    Scene scene{test_pattern(kEdge, kEdge), {}};
    for (int i = 0; i < 2000; ++i) {
        const RECT area = RECT{0, 0, kEdge, kEdge}.moved(i % 64 * 20, i / 64 * 22);
        scene.quads.push_back(ToRectF(area));
    }
    return scene;
}

constexpr const char* kVertexShader = R"glsl(#version 330 core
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

constexpr const char* kPixelShader = R"glsl(#version 330 core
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
    explicit BareOpenGL(const Scene& scene) : scene_(scene)
    {
        context_->MakeCurrent();
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                             MakeTexture(GL_RGB8, {kWidth, kHeight}), 0);
        MakeTexture(GL_RGBA8, scene.picture);
        UseProgram();
        DescribeVertices();
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
    }

    void MakeCurrent() { context_->MakeCurrent(); }

    void DrawFrame() const
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const RECTF& area : scene_.quads) {
            const auto quad = MakeScreenQuad(area, {0, 0, 1, 1}, kTint);
            glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad.data());
            glDrawArrays(GL_TRIANGLE_STRIP, 0, quad.size());
        }
        glFinish();
    }

    platform::Image Read() const
    {
        platform::Image image(kWidth, kHeight);
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, image.pixels.data());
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

    const Scene& scene_;
    std::string error_;
    std::unique_ptr<platform::GraphicsContext> context_ = platform::CreateHeadlessContext(error_);
};

void DrawWithDevice(platform::GraphicsDevice& device, const D3DTexture& texture, const Scene& scene)
{
    device.Clear(D3DCLEAR_TARGET, 0xFF000000);
    const pellmar::graphic::state_guard_t flat;
    for (const RECTF& area : scene.quads)
        D3DTexture::DrawQuad(&texture, area, nullptr, kTint);
    device.EndScene();
    device.Present();
}

template <class Work>
double SecondsFor(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void DeviceAgainstBareOpenGL(benchmark::State& state, Scene (*makeScene)())
{
    const Scene scene = makeScene();
    BareOpenGL bare(scene);
    bare.DrawFrame();
    const platform::Image expected = bare.Read();

    const HeadlessGraphics graphics(kWidth, kHeight);
    const auto texture = graphics.make_texture(scene.picture);
    DrawWithDevice(graphics.device(), *texture, scene);
    if (graphics.frame().pixels != expected.pixels)
        return state.SkipWithError("the two do not draw the same picture");

    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        bare.MakeCurrent();
        theirs.push_back(SecondsFor([&] { bare.DrawFrame(); }));
        graphics.device().BeginScene();
        ours.push_back(SecondsFor([&] { DrawWithDevice(graphics.device(), *texture, scene); }));
        state.SetIterationTime(ours.back());
    }
    state.counters["bare_ms"] = Median(theirs) * 1000;
    state.counters["ratio"] = Median(ours) / Median(theirs);
    state.SetLabel("ratio to bare OpenGL at most 1.25");
}

BENCHMARK_CAPTURE(DeviceAgainstBareOpenGL, FourFullScreenLayers, FourLayers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeviceAgainstBareOpenGL, TwoThousandSmallQuads, SmallQuads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

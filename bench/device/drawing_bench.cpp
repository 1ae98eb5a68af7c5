// What the device costs over the same drawing written straight in OpenGL. The two take turns frame
// by frame, each on a context of its own, so that a busy machine slows both alike.

#include "bare_opengl.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "support/device/graphics_fixture.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

using support::BareOpenGL;
using support::BareScene;
using Scene = BareScene;
using support::Median;
using support::SecondsFor;

constexpr int kWidth = support::kBareWidth;
constexpr int kHeight = support::kBareHeight;
constexpr D3DCOLOR kTint = 0xC0FFFFFF;

Scene FourLayers()
{
    return {{test_pattern(kWidth, kHeight)},
            std::vector<support::BareQuad>(4, {0, {0, 0, kWidth, kHeight}, kTint})};
}

Scene SmallQuads()
{
    constexpr int kEdge = 16;
    Scene scene{{test_pattern(kEdge, kEdge)}, {}};
    for (int i = 0; i < 2000; ++i) {
        const RECT area = RECT{0, 0, kEdge, kEdge}.moved(i % 64 * 20, i / 64 * 22);
        scene.quads.push_back({0, ToRectF(area), kTint});
    }
    return scene;
}

void DrawWithDevice(platform::GraphicsDevice& device, const D3DTexture& texture, const Scene& scene)
{
    device.Clear(D3DCLEAR_TARGET, 0xFF000000);
    const pellmar::graphic::state_guard_t flat;
    for (const support::BareQuad& quad : scene.quads)
        D3DTexture::DrawQuad(&texture, quad.area, nullptr, quad.tint);
    device.EndScene();
    device.Present();
}

void DeviceAgainstBareOpenGL(benchmark::State& state, Scene (*makeScene)())
{
    const Scene scene = makeScene();
    BareOpenGL bare(scene);
    bare.DrawFrame();
    const platform::Image expected = bare.Read();

    const HeadlessGraphics graphics(kWidth, kHeight);
    const auto texture = graphics.make_texture(scene.pictures[0]);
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

// What live particles cost a frame: their tweens, and their vertices written into the batches.

#include "device/graphics/application.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/particles/vertices.h"
#include "effect/view_snapshot.h"
#include "support/device/graphics_fixture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr double tick = 1.0 / 60;

/// Sparks spread over the view, each moving, growing and fading, as an effect would make them.
void add_sparks(int count)
{
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 200) / 10 - 10;
        const float y = static_cast<float>(i / 200 % 100) / 10 - 5;
        auto spark = std::make_unique<CBillboard>(
            CBillboardInit{{x, y, 0}, {0.1f, 0.1f}, {0, 0}, 0.3f, 0xC0FFC080}, effect_layer::added,
            1e6);
        spark->tweens.position = {tween_lerp<D3DXVECTOR3>, ease_sqrt, {x, y + 2, 1}};
        spark->tweens.size = {tween_lerp<D3DXVECTOR2>, ease_linear, {0.3f, 0.3f}};
        spark->tweens.alpha = {tween_fade, ease_linear, 0.1f, 0.7f};
        CVertexMgr::AddPrimitive(std::move(spark));
    }
}

class ParticleScene {
public:
    explicit ParticleScene(int count) : graphics_(1280, 720)
    {
        D3DApp::SetPerspective(D3DX_PI / 3, 16.0f / 9, 1, 1000);
        D3DApp::SetView({0, 0, -20}, {0, 0, 0}, {0, 1, 0});
        add_sparks(count);
        AdvanceEffects(0); // every particle has started
    }
    ~ParticleScene() { EffectClearAll(); }

    platform::GraphicsDevice& device() const { return graphics_.device(); }

private:
    HeadlessGraphics graphics_;
};

/// The tweens of every particle and its vertices, as the batches take them, without the device.
void BM_ParticlesUpdateAndFill(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ParticleScene scene(count);
    std::vector<std::byte> batch(batch_vertices * sizeof(ScreenVertex));
    for (auto _ : state) {
        EffectUpdateAll(tick);
        EffectView.Capture();
        int written = 0;
        for (const auto& particle : CVertexMgr::Particles(effect_layer::added)) {
            if (written + max_particle_vertices > batch_vertices)
                written = 0;
            written += particle->WriteVertices(batch.data() + written * sizeof(ScreenVertex));
        }
        benchmark::DoNotOptimize(batch.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
    state.SetLabel(count == 10000 ? "at most 1 ms; about linear in particles"
                                  : "about linear in particles");
}
BENCHMARK(BM_ParticlesUpdateAndFill)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// The same frame through the device with its raster off: the draws are made and counted.
void BM_ParticlesFrameWithoutRaster(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ParticleScene scene(count);
    scene.device().SetRasterEnabled(false);
    for (auto _ : state) {
        EffectUpdateAll(tick);
        EffectDrawLayer(effect_layer::added);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
    state.SetLabel("what the draws add to the update and fill");
}
BENCHMARK(BM_ParticlesFrameWithoutRaster)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

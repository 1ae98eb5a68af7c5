// A frame of the story, drawn by the engine, against its layers written straight in OpenGL: the
// background, two standing characters, the message window and the face in it.

#include "../device/bare_opengl.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/message_window.h"
#include "corex/app_settings.h"
#include "device/graphics/image_cache.h"
#include "device/graphics/texture.h"
#include "platform/gfx/device.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"

#include <benchmark/benchmark.h>

namespace {

using support::BareQuad;
using support::BareScene;

/// The engine's scene, settled: its fades have run and its text has appeared.
void set_the_scene()
{
    InitAdvEngine(false, true);
    AdvCmd_layer(u"story_village", u"BG", 255, 255, 255, 255, 0, -1, -1);
    AdvCmd_stand(u"maren", 2, 0, 0);
    AdvCmd_stand(u"tobin", 3, 0, 0);
    AdvCmd_name(u"Maren");
    SetFacePicture(u"maren");
    AdvCmd_text(u"Every post on the hill is dark... Granny Orla! The {Heart Flame/hearth of the "
                u"village} has gone out!");
    AdvCmd_page(-1, false, 0);
    for (int i = 0; i < 10; ++i)
        AdvEngine::Instance().update(1.0);
}

/// The picture of a layer as a file gives it, for the bare side.
platform::Image picture_of(const CLayer& layer)
{
    const auto decoded = ReadImageData(layer.picturePath, false).Decode();
    return decoded ? *decoded : platform::Image(1, 1, 0xFFFFFFFF);
}

/// The same layers, one quad each; the window is one blended quad of its colour.
BareScene bare_scene()
{
    BareScene scene;
    for (const auto& layer : AdvLayers.entries) {
        scene.pictures.push_back(picture_of(*layer));
        const RECTF at = layer->bounds();
        scene.quads.push_back({scene.pictures.size() - 1, at});
        if (layer->name == u"s_tobin") {
            scene.pictures.push_back(platform::Image(1, 1, 0xFFFFFFFF));
            scene.quads.push_back({scene.pictures.size() - 1, {80, 500, 1200, 696}, 0xD826304F});
        }
    }
    return scene;
}

void StoryFrameAgainstItsLayers(benchmark::State& state)
{
    const support::virtual_machine_t machine;
    const support::sample_files_t sample;
    const HeadlessGraphics graphics(support::kBareWidth, support::kBareHeight);
    AppSettings = {};
    set_the_scene();
    const BareScene scene = bare_scene();
    if (scene.quads.size() != 5)
        return state.SkipWithError("the scene is not the one that was set");
    support::BareOpenGL bare(scene);
    bare.DrawFrame();

    std::vector<double> ours;
    std::vector<double> theirs;
    platform::GraphicsDevice& device = graphics.device();
    for (auto _ : state) {
        bare.MakeCurrent();
        theirs.push_back(support::SecondsFor([&] { bare.DrawFrame(); }));
        device.BeginScene();
        ours.push_back(support::SecondsFor([&] {
            AdvEngine::Instance().draw(false);
            device.EndScene();
            device.Present();
        }));
        state.SetIterationTime(ours.back());
    }
    ShutdownAdvEngine();
    state.counters["bare_ms"] = support::Median(theirs) * 1000;
    state.counters["ratio"] = support::Median(ours) / support::Median(theirs);
    state.SetLabel("ratio to its layers in bare OpenGL at most 1.25");
}

BENCHMARK(StoryFrameAgainstItsLayers)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

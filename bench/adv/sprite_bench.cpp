// What sprites cost a frame: advancing their animations, and drawing them on the screen.

#include "adv/sprite/sprite.h"
#include "device/graphics/state_guards.h"
#include "support/device/graphics_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// A file of eight patterns of two cells each, whose animation loops over all of them.
std::shared_ptr<const SpriteData> busy_data()
{
    SpriteFile file;
    file.textures = {{"a.png", SpriteBlend::kMain}};
    for (std::uint16_t pattern = 1; pattern <= 8; ++pattern)
        for (int part = 0; part < 2; ++part) {
            SpriteCell cell;
            cell.pattern = pattern;
            cell.source = {part * 16, 0, part * 16 + 16, 16};
            cell.offset = {part * 16 - 16, -16};
            file.cells.push_back(cell);
        }
    file.animations = {{"LOOP", "s30p1-4a,5-8m4,0p8-1m-4,0"}};
    std::string fault;
    return SpriteData::Compile(file, fault);
}

std::vector<std::unique_ptr<ISprite>> sprites(std::size_t count,
                                              const std::shared_ptr<const SpriteData>& data)
{
    std::vector<std::unique_ptr<ISprite>> made;
    for (std::size_t i = 0; i < count; ++i) {
        auto sprite = std::make_unique<ISprite>();
        sprite->data = data;
        sprite->onEvent = [](ISprite&, char) { return true; };
        sprite->PlayByName("LOOP", SpriteFlags::kPlaying | SpriteFlags::kLoop,
                           static_cast<double>(i % 17) * 0.01);
        sprite->position = {static_cast<float>(i % 40 * 32),
                            static_cast<float>(i / 40 % 22 * 32 + 16), 0};
        made.push_back(std::move(sprite));
    }
    return made;
}

void advance_2000_sprites(benchmark::State& state)
{
    const auto all = sprites(2000, busy_data());
    for (auto _ : state)
        ISprite::UpdateAll(1.0 / 60);
    state.SetLabel("at most 0.5 ms");
}
BENCHMARK(advance_2000_sprites)->Unit(benchmark::kMicrosecond);

/// 1,000 cells of 16 x 16 pixels, each a draw of its own.
void draw_500_sprites(benchmark::State& state)
{
    const HeadlessGraphics graphics(1280, 720);
    const auto data = busy_data();
    std::const_pointer_cast<SpriteData>(data)->textures[0].picture =
        graphics.make_texture(test_pattern(32, 16));
    const auto all = sprites(500, data);
    for (auto _ : state) {
        graphics.clear();
        const pellmar::graphic::state_guard_t states;
        for (const auto& sprite : all)
            sprite->DrawScreen(true);
        benchmark::DoNotOptimize(graphics.pixel(0, 0));
    }
    state.SetLabel("at most 4 ms");
}
BENCHMARK(draw_500_sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

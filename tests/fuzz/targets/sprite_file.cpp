#include "adv/sprite/sprite.h"
#include "corex/log.h"
#include "fuzz/fuzz.h"

namespace {

/// Parses and compiles the file, then plays each of its animations for a while.
void parse_compile_and_play(byte_view_t bytes)
{
    const log_silence_t quiet;
    std::string fault;
    const std::optional<SpriteFile> file = ParseSpriteFile(bytes, fault);
    if (!file)
        return;
    const std::shared_ptr<SpriteData> data = SpriteData::Compile(*file, fault);
    if (!data)
        return;

    // A listener that has heard enough ends the sprite, as an owner that let it go may.
    auto* sprite = new ISprite;
    const std::weak_ptr<ISprite> alive = sprite->watch();
    sprite->data = data;
    int events = 0;
    sprite->onEvent = [&](ISprite&, char) { return ++events < 1000; };
    std::vector<RECTF> rects;
    for (const AnimationRecord& animation : data->animations) {
        const std::uint32_t loop = events % 2 ? std::uint32_t{SpriteFlags::kLoop} : 0;
        sprite->Play(&animation, 0.05, SpriteFlags::kPlaying | loop);
        for (int frame = 0; frame < 20 && !alive.expired(); ++frame)
            sprite->Advance(frame % 3 == 0 ? 0.5 : 1.0 / 60);
        if (alive.expired())
            return;
        sprite->GetScreenRects(SpriteBlend::kAny, rects);
    }
    delete sprite;
}

SpriteFile seed_file(int version, bool is3D)
{
    SpriteFile file;
    file.is3D = is3D;
    file.version = version;
    file.textures = {{"a.png", SpriteBlend::kMain}, {"b.png", SpriteBlend::kAdd}};
    for (std::uint16_t pattern = 1; pattern <= 3; ++pattern) {
        SpriteCell cell;
        cell.pattern = pattern;
        cell.texture = pattern % 2;
        cell.source = {0, 0, 8, 8};
        cell.offset = {-4, -8};
        cell.rotation = {0, 0, pattern * 0.5f};
        file.cells.push_back(cell);
    }
    file.pointLists = {{{-4, -8}, {4, 0}}, {{0, 0}}, {{0, 0}, {4, 0}, {4, 4}}};
    file.animations = {{"Walk", "s100p1-3a,2m8,-2"},
                       {"Glow", "s40p1b2c3 s0p-2 m1.5,2,3"},
                       {"Odd", "p3-1,2.5(x)p1n"}};
    return file;
}

std::vector<bytes_t> seeds()
{
    std::vector<bytes_t> files;
    for (const auto& [version, is3D] :
         {std::pair{2, false}, {3, false}, {4, false}, {5, false}, {0, true}, {5, true}})
        files.push_back(WriteSpriteFile(seed_file(version, is3D)));
    return files;
}

} // namespace

fuzz::target_t fuzz::sprite_file()
{
    return {.run = parse_compile_and_play, .seeds = seeds};
}

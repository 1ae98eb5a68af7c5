#include "effect/special/explosion.h"

#include "corex/random.h"
#include "effect/spell/explosions.h"

namespace efEffect {

namespace {

struct DomeLook {
    int layer;
    int colour; ///< Of the scheme, or -1 for `dark`.
    D3DCOLOR dark;
    float scroll; ///< Along the dome, a second.
};

constexpr std::array<DomeLook, 6> domes = {{{layer::blended, -1, 0x7D000000, -0.4f},
                                            {layer::blended, -1, 0x64000000, -0.8f},
                                            {layer::added, 3, 0, 1.0f},
                                            {layer::added, 1, 0, 1.2f},
                                            {layer::added, 2, 0, 1.4f},
                                            {layer::added, 4, 0, 1.6f}}};

D3DCOLOR rgb_with(D3DCOLOR colour, float share)
{
    return with_alpha(colour, static_cast<int>(255 * share));
}

} // namespace

CExplosion::CExplosion(const Vec3& position, bool soundOn, float glowStrength, int scheme,
                       float size)
    : Timeline({}), position_(position), size_(size), soundOn_(soundOn),
      glowStrength_(glowStrength), scheme_(scheme)
{
}

std::array<D3DCOLOR, 5> CExplosion::colours(int scheme)
{
    switch (scheme) {
    case 1:
        return {0x64C89664, 0xC8C86432, 0xFAC85032, 0x64643296, 0x7DC83232};
    case 4:
        return {0x64502814, 0xC8FFD700, 0xFAC86432, 0x64969632, 0x7D3C3C14};
    case 5:
        return {0x64502814, 0xC8C86496, 0xFAFFE6B4, 0x64643296, 0x7D28143C};
    case 7:
        return {0x6428143C, 0xC887CDEB, 0xFA5FBEFF, 0x646464C8, 0x7D3232C8};
    default:
        return {0x64145014, 0xC864FA14, 0xFA32C832, 0x6464F064, 0x7D3C3C14};
    }
}

void CExplosion::open(const std::array<D3DCOLOR, 5>& c) const
{
    for (const DomeLook& look : domes) {
        const D3DCOLOR colour = look.colour < 0 ? look.dark : c[look.colour];
        dome(u"effect06", {.segments = 16, .rings = 16, .from = 0, .to = 0.6f * pi}, look.layer,
             Unbuilt::dropped)
            .at(position_)
            .life(1.5)
            .scale(Vec3{0, 0, 0})
            .colors(colour, colour)
            .alphas(alpha_of(colour), 0)
            .uv(0, 0, 1, 3)
            .scaleTo(Vec3{size_, size_, size_}, ease_sqrt)
            .scroll(0.1f, look.scroll)
            .fade(0, 0.6f);
    }
    primitive(u"circle_18")
        .at(position_)
        .life(1.5)
        .color(c[1])
        .growTo(1.6f * size_, ease_sqrt)
        .fade(0, 0.7f);
    for (int i = 0; i < 3; ++i) {
        const float h = static_cast<float>(5 - i) / 5 * size_;
        const float turn = two_pi * uniform();
        const D3DCOLOR colour = with_alpha(c[2], 0x78);
        cylinder(u"effect09",
                 {.segments = 12, .top = 1.3f + static_cast<float>(i) / 15, .bottom = 1.0f},
                 layer::added, Unbuilt::dropped)
            .at(position_)
            .life(1.5)
            .scale({0, h, 0})
            .rotation(turn)
            .colors(colour, colour)
            .alphas(0, 0x78)
            .uv(0, 0, 4, 1)
            .scaleTo({size_, h / 2, size_}, ease_sqrt)
            .turnTo(turn + static_cast<float>(i - 1) * pi / 10)
            .fade(0.2f, 0.6f);
    }
    if (glowStrength_ > 0) {
        const D3DCOLOR glow = rgb_with(c[1], glowStrength_);
        fx_billboard_grow({.texture = u"circle_11",
                           .position = position_,
                           .life = 1.05,
                           .size = 1.65f * size_,
                           .color = glow});
        fx_ring_model({.position = position_,
                       .innerColor = glow,
                       .size = 3.3f * size_,
                       .outerColor = with_alpha(0x6464C8, static_cast<int>(60 * glowStrength_)),
                       .vExtent = 1,
                       .life = 0.9});
    }
    if (soundOn_)
        sounds({u"ef929b", u"ef078b", u"ef079"});
}

bool CExplosion::Update(double dt)
{
    const std::array<D3DCOLOR, 5> c = colours(scheme_);
    if (!started_) {
        started_ = true;
        open(c);
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
        const double life = 1.4 + 0.4 * random_unit();
        const float z = (0.9f + 0.3f * uniform()) * 1.5f * size_;
        fx_dust_cloud({.position = position_,
                       .life = life,
                       .startSize = 0.2f * z,
                       .endSize = z,
                       .color = with_alpha(c[2], 0x64)});
        fx_dust_cloud({.position = position_,
                       .life = life,
                       .startSize = 0.2f * z,
                       .endSize = 1.2f * z,
                       .color = c[0],
                       .layer = layer::blended});
    }
    return time < 0.75;
}

void fx_burst_spray(Texture texture, D3DCOLOR color, const Vec3& point, float size)
{
    for (int j = 0; j < 20; ++j) {
        const float m = j < 10 ? 1.0f : 0.5f;
        const float w = (1.4f + 0.7f * uniform()) * 0.2f * m;
        uniform(); // drawn, and not looked at
        const Particle drop = billboard(texture).at(point).life(0.49).size(w).color(color);
        const float reach = -(1.2f + 0.6f * uniform()) * 1.4f * size;
        const Vec3 d = random_direction();
        const double late = 0.07 * random_unit();
        drop.moveTo(point + d * reach, ease_sqrt).fade(0, 0.9f).onTop().delayed(late);
    }
}

void fx_fire_spark_burst(const Vec3& point, float size)
{
    fx_burst_spray(u"ball_02", 0xA0C85032, point, size);
}

void fx_flame_burst(const Vec3& point, float size, double life, double startTime)
{
    for (int i = 0; i < 20; ++i) {
        const float r = uniform(0.8f, 1.2f);
        fx_flame_puff({.position = point,
                       .color = 0xA0C85032,
                       .size = r * size,
                       .life = life,
                       .depthTest = false,
                       .startTime = startTime - 0.4,
                       .spread = 5.0f});
    }
}

void fx_explosion_burst(const Vec3& point, float size)
{
    fx_primitive_grow_fast(
        {.texture = u"circle_11", .position = point, .life = 0.7, .size = 2 * size, .color = 0xC8C85032});
    // Each flash is 0.2 sizes, times 1.4.
    for (int i = 0; i < 2; ++i)
        primitive(u"ball_03")
            .at(point)
            .life(0.66)
            .size(0.2f * size * 1.4f)
            .color(0xFFC86432)
            .fade(0.1f, 0.8f);
    new CExplosion(point, true, 1.0f, 1, size);
}

namespace {

void fire_blast(const Vec3& point, float size, bool strong)
{
    spawn_hit_burst({.position = point, .color = 0xDCC83232, .size = size});
    fx_ball_streaks({.position = point,
                     .color = 0x8CC85032,
                     .width = 0.15f,
                     .length = 1.1f * size,
                     .count = 8,
                     .lifeFactor = 0.6});
    if (strong)
        fx_hit2_ring({.position = point,
                      .color = 0xF0C83232,
                      .size = 1.2f * size,
                      .count = 12,
                      .widthFactor = 0.5f,
                      .lifeFactor = 0.8});
    for (int i = 0; i < 2; ++i)
        fx_billboard_grow({.texture = u"circle_11",
                           .position = point,
                           .life = 0.4,
                           .size = 1.2f * size,
                           .color = 0x64C85032,
                           .delay = 0.05 * i});
    fx_fire_spark_burst(point, 0.6f * size);
    spawn<CExplode>({.centre = point,
                     .endRadius = 0.8f * size,
                     .sphere = true,
                     .color = 0x00C85032,
                     .classes = effect_class::all,
                     .depthTest = true,
                     .duration = 0.4,
                     .size = 0.3f * size,
                     .startRadius = 0.3f * size});
    sounds({u"sb002", u"sb005", u"ef061"});
    if (strong)
        sound(u"ef060");
}

} // namespace

void fx_fire_blast(const Vec3& point, float size)
{
    fire_blast(point, size, false);
}

void fx_fire_blast_strong(const Vec3& point, float size)
{
    fire_blast(point, size, true);
}

} // namespace efEffect

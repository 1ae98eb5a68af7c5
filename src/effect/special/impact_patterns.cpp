#include "effect/special/impact_patterns.h"

#include "effect/skill/knife_skill.h"
#include "effect/skill/rotate_hit.h"
#include "effect/special/hit_combos.h"
#include "effect/special/impact_bursts.h"
#include "effect/spell/smoke_emitters.h"

#include <array>

namespace efEffect {

namespace {

inline constexpr int star_streaks = 16;
inline constexpr int chain_bursts = 8;

/// The points of the cross flashes, four to a wave, in world units from the centre.
constexpr std::array<std::array<Vec2, 4>, 3> cross_waves = {{
    {Vec2{5, 0}, Vec2{-5, 0}, Vec2{0, 5}, Vec2{0, -5}},
    {Vec2{5, -5}, Vec2{-5, 5}, Vec2{5, 5}, Vec2{-5, -5}},
    {Vec2{10, 0}, Vec2{-10, 0}, Vec2{0, 10}, Vec2{0, -10}},
}};

} // namespace

void fx_star_burst(const Vec3& position, float size, double delay)
{
    for (int i = 0; i < 2; ++i) {
        for (const auto& [reach, color] : {std::pair{3.8f, 0x5087CDEBu}, {5.2f, 0x50FFFFFFu}})
            fx_billboard_grow({.texture = u"circle_04",
                               .position = position,
                               .life = 0.4,
                               .size = reach * size,
                               .color = color,
                               .delay = delay + 0.08 * i});
    }
    for (const auto& [color, radius] : {std::pair{0x783232C8u, 7.0f}, {0x78FFFFFFu, 9.0f}})
        spawn<CConcentrate>({.centre = position,
                             .color = color,
                             .duration = 0.15,
                             .interval = 0.005,
                             .lengthScale = radius * size,
                             .widthScale = 0.2f})
            .delayed(delay);
    // Each streak is a spike of a ring of its own, of a length drawn for it alone.
    for (int i = 0; i < star_streaks; ++i) {
        const float k = size * uniform(1.5f, 2.1f);
        fx_hit2_ring({.position = position,
                      .color = 0xF03232C8,
                      .size = k,
                      .count = 1,
                      .widthFactor = 0.7f,
                      .lifeFactor = 0.8,
                      .delay = delay});
    }
}

void fx_star_burst_chain(const Vec3& position, bool loud, float size)
{
    for (int i = 0; i < chain_bursts; ++i)
        fx_star_burst(position, size, 0.1 * i);
    sound({u"ef026", 95});
    if (loud)
        sound(u"ef300");
}

void fx_square_impact(const Vec3& position, float size)
{
    fx_knife_slash_burst(position, 0xDCC85032, 0.6f * size, pi / 2);
    for (int row = -1; row <= 1; ++row)
        for (int column = -1; column <= 1; ++column)
            fx_impact_burst(
                {.position = position + Vec3{0.5f * column * size, 0, 0.5f * row * size},
                 .height = 0.4f * size,
                 .width = 0.8f * size,
                 .startTime = -(0.2 + 0.02 * row)});
    spawn<CRotateHit>(
        {.position = position, .size = 1.2f * size, .color = 0xF0C83232, .duration = 0.3})
        .delayed(0.2);
    sounds({u"ef060", u"ef061", u"ef073", u"ef810"}, 0.2);
}

void fx_hit_spot(const Vec3& position, float size)
{
    const float turn = two_pi * uniform();
    fx_blue_hit(position, 0.5f * size, turn);
    sound(u"ef014");
}

void fx_rotate_hit_blue(const Vec3& position, float size)
{
    spawn<CRotateHit>({.position = position, .size = size, .color = 0xC86464C8, .duration = 0.3});
    sounds({u"ef810", u"ef061"});
}

void fx_cross_flashes(const Vec3& position, float size)
{
    for (std::size_t wave = 0; wave < cross_waves.size(); ++wave)
        for (const Vec2& offset : cross_waves[wave])
            fx_red_hit_delayed(position + Vec3{offset.x, 0, offset.y}, size, 3.9269910f,
                               0.1 * static_cast<double>(wave));
    sounds({u"ef044", u"sb001", u"sb022", u"ef703"});
}

} // namespace efEffect

#include "effect/special/wind_strikes.h"

#include "corex/random.h"
#include "effect/skill/heavy_hits.h"
#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {

namespace {

/// The glow of a flash slash, and of its heavier forms.
void opening_glow(const Vec3& position, float size, D3DCOLOR color)
{
    fx_billboard_grow({.texture = u"circle_04",
                       .position = position,
                       .life = 0.4,
                       .size = size,
                       .color = color,
                       .count = 2,
                       .step = 0.08});
}

void charge_in(const Vec3& position, D3DCOLOR color, float radius)
{
    spawn<CConcentrate>({.centre = position,
                         .color = color,
                         .layer = layer::added,
                         .duration = 0.15,
                         .interval = 0.005,
                         .lengthScale = radius,
                         .widthScale = 0.2f});
}

void hit_ring_pair(const Vec3& position, D3DCOLOR color, float size, double delay)
{
    for (const float share : {1.5f, 2.1f}) {
        fx_hit2_ring({.position = position,
                      .color = color,
                      .size = share * size,
                      .count = 16,
                      .widthFactor = 0.7f,
                      .lifeFactor = 0.8,
                      .delay = delay});
    }
}

} // namespace

void fx_wind_slash(const WindSlashArgs& args)
{
    primitive(u"wind_00")
        .at(args.start)
        .life(args.life)
        .size(args.size)
        .rotation(pi)
        .color(args.color)
        .turnTo(-5 * pi)
        .moveTo(args.end)
        .pivotTween({.function = tween_polar2, .p1 = {0.5f, 0.5f}})
        .fade(0.1f, 0.9f)
        .onTop()
        .delayed(args.delay);
}

void fx_wind_strike(const WindStrikeArgs& args)
{
    const Vec3& at = args.target;
    const float s = args.size;
    const double delay = args.flightTime;
    D3DCOLOR swirl = 0xC8969632;
    if (args.heavy) {
        fx_heavy_hit({.position = at,
                      .impactSounds = true,
                      .size = s,
                      .reach = 3.0f,
                      .burst = 2 * s,
                      .rings = true,
                      .delay = delay});
    } else {
        const D3DCOLOR streak = args.blue ? 0x8C5A5AE6 : 0x8CC86496;
        const D3DCOLOR flash = args.blue ? 0xC85A5AE6 : 0xC8C86496;
        // A whole turn times a plain fraction, unlike the angles drawn short of a turn.
        const float turn = two_pi * uniform();
        fx_hit_flash({.position = at,
                      .streakColor = streak,
                      .size = s,
                      .rotation = turn,
                      .flashColor = flash,
                      .stretch = 1.0f,
                      .ring = true,
                      .delay = delay});
        fx_ball_streaks({.position = at,
                         .color = 0x8C6464C8,
                         .width = 0.15f,
                         .length = 1.1f * s,
                         .count = 8,
                         .lifeFactor = 0.6,
                         .delay = delay});
        fx_hit2_spray({.position = at,
                       .color = args.blue ? 0xF03232C8 : 0xF0643296,
                       .size = 1.2f * s,
                       .count = 12,
                       .widthFactor = 0.5f,
                       .lifeFactor = 0.8,
                       .delay = delay});
        for (const float share : {1.5f, 2.0f}) {
            fx_shine_flash({.position = at,
                            .color = 0x00C86432,
                            .size = share * s,
                            .endColor = 0x00C83232,
                            .life = 0.2,
                            .delay = delay});
        }
        const D3DCOLOR ring = half_alpha(flash);
        for (const auto& [texture, share] : {std::pair{u"circle_11", 1.5f}, std::pair{u"circle_30", 2.8f}}) {
            fx_billboard_grow({.texture = texture,
                               .position = at,
                               .life = 0.3,
                               .size = share * s,
                               .color = ring,
                               .delay = delay,
                               .count = 2,
                               .step = 0.05});
        }
        sounds({u"ef061", u"ef044", u"sb020"}, delay);
        swirl = args.blue ? 0xC86464C8 : 0xC8C86496;
    }
    fx_wind_slash({.start = args.caster, .end = at, .size = 3.0f, .color = swirl, .life = args.flightTime});
    sound(u"ef907");
}

void fx_wind_strike_blue(WindStrikeArgs args)
{
    args.size = nonzero_or(args.size, 5.0f);
    args.blue = true;
    fx_wind_strike(args);
}

void fx_flash_slash(const Vec3& position, bool heavy, float size, bool vertical)
{
    const int n = heavy ? 2 : 1;
    opening_glow(position, (2.6f * size) * 2, 0x50FFFFFF);
    charge_in(position, 0x78C85032, 7 * size);
    fx_ball_sparks({.position = position, .color = 0xC8C86432, .size = size});
    for (int pass = 0; pass < n; ++pass) {
        fx_billboard_grow({.texture = u"circle_30",
                           .position = position,
                           .life = 0.3,
                           .size = 1.6f * size,
                           .color = heavy ? 0x4BC86496u : 0x64C86496u,
                           .count = 3,
                           .step = 0.05});
    }
    for (int i = 0; i < 32 * n; ++i) {
        const Vec3 d = random_direction();
        const float r = std::sqrt(uniform()) * size * 0.8f;
        const float v = uniform(0.15f, 1.2f);
        const Particle spark = billboard(u"ball_02")
                                   .at(position + d * (0.5f * r))
                                   .life(0.4)
                                   .size(0.5f * v)
                                   .color(0xC8C85032)
                                   .moveTo(position + d * (0.9f * r))
                                   .growTo(v, ease_sqrt)
                                   .fade(0.1f, 0.7f);
        spark.startAt(random_between(0, -0.2)).onTop();
    }
    const float m = heavy ? 10 * size : 7.5f * size;
    for (int pass = 0; pass < n; ++pass) {
        for (int j = 0; j < 3; ++j) {
            const Particle streak = billboard(u"ball_03")
                                        .at(position)
                                        .life(0.2)
                                        .rotation(-0.1f)
                                        .color(heavy ? 0x5AC85032u : 0x78C85032u);
            if (vertical)
                streak.size(m / 20, 0).stretchTo(0, m);
            else
                streak.size(0, m / 20).stretchTo(m, 0);
            streak.fade(0.1f, 0.7f).onTop().delayed(0.04 * (j + 1));
        }
    }
    sounds({u"ef909", u"ef933", u"ef044", u"ef703", u"sb022"});
}

void fx_flash_slash_light(const Vec3& position, float size)
{
    fx_flash_slash(position, false, nonzero_or(size, 7.0f), false);
}

void fx_flash_slash_heavy(const Vec3& position, float size, bool vertical)
{
    const float s = nonzero_or(size, 7.0f);
    opening_glow(position, (1.9f * s) * 2, 0x50FF6446);
    charge_in(position, 0x78FFFFFF, 9 * s);
    hit_ring_pair(position, 0xF0502814, s, 0);
    fx_flash_slash(position, true, s, vertical);
}

void fx_flash_slash_rings(const Vec3& position, float size)
{
    opening_glow(position, (1.9f * size) * 2, 0x50FF6446);
    fx_billboard_grow({.texture = u"circle_02",
                       .position = position,
                       .life = 0.4,
                       .size = 3 * size,
                       .color = 0x80808080,
                       .layer = layer::subtracted,
                       .count = 4,
                       .step = 0.05});
    charge_in(position, 0x78FFFFFF, 9 * size);
    for (int i = 0; i < 8; ++i)
        hit_ring_pair(position, 0xF0501414, size, 0.025 * i);
    fx_flash_slash(position, true, size, true);
}

} // namespace efEffect

#include "effect/special/leaf_strikes.h"

#include "effect/kit/hit_spawners.h"
#include "effect/skill/knife_skill.h"
#include "effect/skill/knife_volleys.h"
#include "effect/skill/rotate_attack.h"
#include "effect/skill/slash_strikes.h"
#include "effect/special/falling_leaves.h"
#include "effect/special/named_strike.h"
#include "effect/spell/hit_sprays.h"
#include "effect/spell/sparkles.h"

namespace efEffect {

namespace {

constexpr int blossom_hits = 24;
constexpr int gathering_leaves = 100;
constexpr float leaves_rise = 12;

/// Pink, purple, red and white, by turns.
constexpr std::array<D3DCOLOR, 4> blossom_flash = {0xF0C86496, 0xF0643296, 0xF0C83232, 0xF0FFFFFF};
constexpr std::array<D3DCOLOR, 4> blossom_ring = {0x96C86496, 0x96643296, 0x96C83232, 0x96FFFFFF};

void blossom_hit(const Vec3& position, int i)
{
    const double d = 0.03 * i;
    const D3DCOLOR flash = blossom_flash[i % 4];
    const D3DCOLOR ring = blossom_ring[i % 4];
    const float around = two_pi * uniform();
    const Vec3 at = position + on_circle(around, 11.2f) + up(5.6f);
    fx_hit1_flashes(at, 16, flash, d);
    fx_hit2_streaks({.position = at,
                     .color = 0xC8C86432,
                     .width = 0.1f,
                     .length = 8.0f,
                     .lifeFactor = 1.0,
                     .delay = d});
    fx_hit2_ring({.position = at,
                  .color = ring,
                  .size = 6.4f,
                  .count = 16,
                  .widthFactor = 0.7f,
                  .lifeFactor = 0.8,
                  .delay = d});
    const float turn = two_pi * uniform();
    spawn<CKnifeSkill>(
        {.position = at, .color = ring, .rotation = turn, .thickness = 0.7f, .size = 60})
        .time = -d;
    spawn<CSakura>({.texture = u"sakura",
                    .position = at + up(1.6f),
                    .color = flash,
                    .spread = 16,
                    .maxLeaves = 20,
                    .groundHeight = at.y - 8,
                    .leafLayer = layer::added,
                    .rests = false,
                    .duration = 2.0,
                    .startDelay = d,
                    .leafSize = 0.4f});
    sound(u"ef908", d);
}

void gathering_leaf(const Vec3& position, int i)
{
    const double life = 0.7 * uniform_time(0.9, 1.1);
    const float around = random_angle();
    const float reach = uniform(0.9f, 1.1f);
    const float lift = uniform(-0.2f, 0.2f);
    const float h = uniform(0.075f, 0.125f);
    const float turn = random_angle();
    const Vec3 offset = on_circle(around, 18 * reach) + up(6 * lift);
    const float half = 6 * h;
    const Particle leaf = primitive(u"maple", layer::blended_and_added)
                              .at(position + offset)
                              .life(life)
                              .size(half)
                              .rotation(turn)
                              .color(i % 2 == 0 ? 0xC8FFFFFF : 0xFFC83232);
    // The bend is taken from the leaf's own offset alone, so the path does not depend on where
    // in the world the whirl plays.
    const Vec3 bend = -offset - up(leaves_rise);
    leaf.bendTo(position + up(leaves_rise), bend, ease_sqrt);
    const float flips = uniform(-8, 8);
    const float tilt = uniform();
    leaf.sizeTween({.function = tween_pulse2,
                    .p1 = {0, half},
                    .p2 = {(0.6f * tilt - 0.3f) * pi, flips * pi}})
        .fade(0.03f, 0.9f)
        .delayed(0.005 * i);
}

} // namespace

void fx_knife_volley_red(const Vec3& position)
{
    fx_knife_volley(
        {.position = position, .count = 24, .size = 8.0f, .withRing = true, .color = 0xC8C83232});
}

void fx_blossom_blow(const Vec3& position)
{
    fx_whirl_rings(position, 22.5f, 0x64C86496);
    spawn<CRotateBlow>(
        {.position = position, .blue = false, .duration = 0.9, .ringSize = 2.0f, .size = 6.0f});
    for (int i = 0; i < 8; ++i) {
        const Vec3 at = position + up(0.9f * i);
        spawn<CSakura>({.texture = u"sakura",
                        .position = at,
                        .color = 0xF0C86496,
                        .spread = 14.400001f,
                        .maxLeaves = 40,
                        .groundHeight = at.y - 6,
                        .leafLayer = layer::added,
                        .rests = false,
                        .duration = 1.5,
                        .startDelay = 0.07 * i,
                        .leafSize = 0.3996f});
    }
    sounds({u"ef909", u"ef933", u"ef044", u"ef703", u"ef061", u"ef810"});
    sound(u"ef810", 0.3);
}

void fx_blossom_storm(const Vec3& position)
{
    for (int i = 0; i < blossom_hits; ++i)
        blossom_hit(position, i);
}

void fx_maple_burst(const Vec3& position, float size, double delay)
{
    for (const D3DCOLOR color : {0xC8FFFFFFu, 0xFFC83232u}) {
        for (const int group : {layer::blended_and_added, layer::added}) {
            spawn<CSakura>({.texture = u"maple",
                            .position = position,
                            .color = color,
                            .spread = 2.4f * size,
                            .maxLeaves = 30,
                            .groundHeight = position.y - size,
                            .leafLayer = group,
                            .rests = false,
                            .duration = 1.5,
                            .startDelay = delay,
                            .leafSize = 0.08f * size});
        }
    }
}

void fx_maple_hit(const Vec3& position, float size)
{
    const float q = 0.7f * size;
    fx_streak_burst(position, q);
    fx_impact_rings(
        {.position = position, .color = 0xF0C85032, .size = q, .count = 1, .flashFactor = 1.0f});
    fx_maple_burst(position, size, 0);
}

void fx_maple_leaves(const Vec3& position)
{
    for (int i = 0; i < gathering_leaves; ++i)
        gathering_leaf(position, i);
}

void fx_maple_whirl(const Vec3& position)
{
    fx_fire_vortex(position, 6.0f);
    for (int i = 0; i < 5; ++i)
        fx_maple_burst(position + up(1.2f * i), 6.0f, 0.6 + 0.15 * i);
    fx_maple_leaves(position);
}

void fx_evasion_sparkles(const Vec3& position, float radius, float size)
{
    for (int i = 0; i < 10; ++i) {
        const float around = random_angle();
        fx_sparkle({.position = position + on_circle(around, radius),
                    .size = size,
                    .color = 0x500000FF,
                    .endColor = 0x00FFFFFF,
                    .layer = layer::added,
                    .life = 1.0});
    }
}

void fx_knife_flash(const KnifeFlashArgs& args)
{
    const Vec3& p = args.position;
    const float c = args.size;
    const float k = args.length;
    fx_billboard_grow({.texture = u"circle_11",
                       .position = p,
                       .life = 0.4,
                       .size = 2.6f * c,
                       .color = 0x50644BC8,
                       .delay = args.delay});
    float degrees = args.degrees < 0 ? args.degrees + 360 : args.degrees;
    if (args.mirror < 0)
        degrees = 360 - degrees;
    const float theta = degrees * 0.017453292f;
    const Vec3 n{std::sin(theta), std::cos(theta), 0};
    const float reach = 5 * (c + k);
    primitive(u"ball_03")
        .at(p - reach * n)
        .life(0.2)
        .size(0.03f * c, 0.03f * c * k)
        .rotation(theta + pi)
        .color(0xC86464C8)
        .moveTo(p + reach * n)
        .stretchTo(0.15f * c, 2 * c * k)
        .along(n)
        .onTop()
        .delayed(args.delay);
    const double late = args.delay + 0.1;
    const float small = 0.7f * c;
    fx_hit1_flashes(p, 2 * small, 0xC86464C8, late);
    fx_hit2_streaks({.position = p,
                     .color = 0xC83264C8,
                     .width = 0.1f,
                     .length = small,
                     .lifeFactor = 1.0,
                     .delay = late});
    fx_hit2_ring({.position = p,
                  .color = 0x643250C8,
                  .size = 1.2f * small,
                  .count = 16,
                  .widthFactor = 0.7f,
                  .lifeFactor = 0.8,
                  .delay = late});
    sounds({u"ef908", u"ef703"}, late);
}

} // namespace efEffect

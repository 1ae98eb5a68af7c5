#include "effect/skill/heavy_hits.h"

#include "effect/kit/hit_spawners.h"
#include "effect/kit/ring_spawners.h"
#include "effect/kit/spark_spawners.h"
#include "effect/skill/elemental_hits.h"
#include "effect/view_snapshot.h"

#include <cmath>

namespace efEffect {

namespace {

/// The lag of all but the streak behind the start of the hit.
inline constexpr double lag = 0.1;
inline constexpr float degree = 0.017453292f;

enum class Burst { cracks, spiral, shards };

/// What sets the twins apart.
struct HeavyHitKind {
    D3DCOLOR spark; ///< Of the streak and the flashes.
    D3DCOLOR ring;
    D3DCOLOR streak;
    D3DCOLOR firstRing; ///< The inner colour of the ground rings.
    Burst burst;
};

constexpr HeavyHitKind green{0xC832D732, 0x6432C832, 0xC864FA14, 0x506464C8, Burst::cracks};
constexpr HeavyHitKind gold{0xC8A0A032, 0x64969632, 0xC8FFD700, 0x506464C8, Burst::cracks};
constexpr HeavyHitKind red{0xC8DC4669, 0x64C85032, 0xC8C86432, 0x50DC4669, Burst::spiral};
constexpr HeavyHitKind blue{0xC86464C8, 0x643250C8, 0xC83264C8, 0x506464C8, Burst::spiral};
constexpr HeavyHitKind ice{0xC85046F0, 0x643232C8, 0xC85A5AE6, 0x506464C8, Burst::shards};

float streak_angle(float theta, float mirror)
{
    if (theta < 0)
        theta += 360;
    if (mirror < 0)
        theta = 360 - theta;
    return theta * degree;
}

void spark_streak(const HeavyHitArgs& args, const HeavyHitKind& kind)
{
    const float s = args.size;
    const float angle = streak_angle(args.theta, args.mirror);
    const Vec3 v = 1.5f * s * heavy_hit_direction(args.theta, args.mirror);
    for (int i = 0; i < 3; ++i) {
        billboard(u"spark_ball")
            .at(args.position - args.reach * v)
            .life(0.2)
            .size(0.06f * s, 0.06f * s * args.reach)
            .rotation(angle)
            .color(kind.spark)
            .uv(0.75f, 0, 1, 1)
            .moveTo(args.position + args.reach * v)
            .stretchTo(0.4f * s, 2 * s * args.reach)
            .fade(0.1f, 0.7f)
            .onTop()
            .delayed(args.delay + 0.05 * i);
    }
}

void burst(const HeavyHitArgs& args, const HeavyHitKind& kind, double late)
{
    if (!(args.burst > 0))
        return;
    switch (kind.burst) {
    case Burst::cracks: fx_thunder_cracks(args.position, args.size, late, lag); break;
    case Burst::spiral:
        fx_fire_spiral({.position = args.position,
                        .color = kind.spark,
                        .size = args.size,
                        .angle = streak_angle(args.theta, args.mirror),
                        .radius = args.burst,
                        .delay = lag});
        break;
    case Burst::shards: fx_ice_shards({.position = args.position, .size = args.size}); break;
    }
}

/// All but the streak and the sounds, `late` seconds after the start.
void impact(const HeavyHitArgs& args, const HeavyHitKind& kind, double late)
{
    const Vec3& p = args.position;
    const float s = args.size;
    for (int i = 0; i < 2; ++i) {
        fx_ring_model({.position = p,
                       .innerColor = kind.firstRing,
                       .size = 2 * s,
                       .outerColor = kind.ring,
                       .vExtent = 1.0f,
                       .life = 0.4})
            .delayed(late + 0.07 * i);
    }
    for (int i = 0; i < 2; ++i) {
        billboard(u"hit1")
            .at(p)
            .life(0.2)
            .color(kind.spark)
            .growTo(1.4f * s, ease_sqrt)
            .fade(0, 0.7f)
            .onTop()
            .delayed(late + 0.05 * i);
    }
    fx_hit2_streaks({.position = p,
                     .color = kind.streak,
                     .width = 0.1f,
                     .length = 0.7f * s,
                     .lifeFactor = 1.0,
                     .delay = late});
    burst(args, kind, late);
    if (args.rings) {
        fx_billboard_grow({.texture = u"circle_11",
                           .position = p,
                           .life = 0.4,
                           .size = 2.8f * s,
                           .color = kind.ring,
                           .layer = layer::added,
                           .delay = late,
                           .count = 2,
                           .step = 0.08});
        fx_billboard_grow({.texture = u"circle_04",
                           .position = p,
                           .life = 0.4,
                           .size = 4 * s,
                           .color = 0x64FFFFFF,
                           .layer = layer::added,
                           .delay = late});
    }
}

void impact_sounds(const HeavyHitArgs& args, double late)
{
    sound(u"ef909");
    sounds({u"ef060", u"ef061"}, late);
    if (args.impactSounds) {
        sound(u"ef933");
        sounds({u"ef063", u"ef064"}, late);
    }
    if (args.rings) {
        sound(u"ef082");
        sounds({u"ef703", u"ef704"}, late);
    }
}

void tinted_preset(const Vec3& p, float s, float theta, float mirror, bool sounded, float reach,
                   float spiral, bool rings)
{
    fx_heavy_hit_tinted({.position = p,
                         .impactSounds = sounded,
                         .size = s,
                         .theta = theta,
                         .mirror = mirror,
                         .reach = reach,
                         .burst = spiral,
                         .rings = rings},
                        false);
}

} // namespace

Vec3 heavy_hit_direction(float theta, float mirror)
{
    const float angle = streak_angle(theta, mirror);
    const D3DXMATRIX facing = D3DXMatrixRotationQuaternion(EffectView.Orientation());
    return D3DXVec3TransformNormal({std::sin(angle), std::cos(angle), 0}, facing);
}

void fx_heavy_hit(const HeavyHitArgs& args)
{
    const HeavyHitKind& kind = args.palette == 3 ? green : gold;
    if (args.theta != no_screen_angle)
        spark_streak(args, kind);
    const double late = args.delay + lag;
    impact(args, kind, late);
    impact_sounds(args, late);
}

void fx_heavy_hit_tinted(const HeavyHitArgs& args, bool isBlue)
{
    HeavyHitArgs undelayed = args;
    undelayed.delay = 0;
    const HeavyHitKind& kind = isBlue ? blue : red;
    spark_streak(undelayed, kind);
    impact(undelayed, kind, lag);
    impact_sounds(undelayed, lag);
}

void fx_heavy_hit_ice(const HeavyHitArgs& args)
{
    HeavyHitArgs undelayed = args;
    undelayed.delay = 0;
    spark_streak(undelayed, ice);
    impact(undelayed, ice, lag);
    sounds({u"ef909", u"ef376"});
    if (args.impactSounds) {
        sound(u"ef933");
        sound(u"ef095", lag);
    }
    if (args.rings) {
        sound(u"ef082");
        sounds({u"ef703", u"ef806"}, lag);
    }
}

void fx_red_blast_sprays(const Vec3& position, float size)
{
    for (int i = 0; i < 2; ++i) {
        fx_ball_spray({.position = position, .color = 0xC8C86432, .size = 0.6f * size});
        fx_impact_rings({.position = position,
                         .color = 0xF0C83232,
                         .size = 0.6f * size,
                         .count = 2,
                         .flashFactor = 1.4f});
        fx_hit2_ring({.position = position,
                      .color = 0xF0C83232,
                      .size = 0.72f * size,
                      .count = 12,
                      .widthFactor = 1.0f,
                      .lifeFactor = 0.8});
    }
}

void fx_heavy_hit_burst(const Vec3& position, float size)
{
    fx_heavy_hit({.position = position,
                  .impactSounds = true,
                  .size = size,
                  .reach = 3.0f,
                  .burst = 2 * size,
                  .rings = true});
    fx_red_blast_sprays(position, size);
    sounds({u"sb005", u"sb002", u"sb006"});
}

void fx_heavy_hit_tinted_light(const Vec3& p, float s, float theta, float mirror)
{
    tinted_preset(p, s, theta, mirror, false, 1.0f, 0, false);
}

void fx_heavy_hit_tinted_medium(const Vec3& p, float s, float theta, float mirror)
{
    tinted_preset(p, s, theta, mirror, true, 1.4f, 1.5f * s, false);
}

void fx_heavy_hit_tinted_strong(const Vec3& p, float s, float theta, float mirror)
{
    tinted_preset(p, s, theta, mirror, true, 3.0f, 2 * s, true);
}

} // namespace efEffect

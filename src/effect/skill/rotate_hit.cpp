#include "effect/skill/rotate_hit.h"

#include "effect/kit/wind_spawners.h"
#include "effect/skill/rotate_attack.h"
#include "effect/special/impact_bursts.h"

#include <array>

namespace efEffect {

namespace {

inline constexpr double swoosh_interval = 0.025;

/// The eight cells about the struck one, in the order the area hit visits them.
constexpr std::array<Vec3, 8> neighbours = {Vec3{5, 0, 0},  Vec3{5, 0, -5}, Vec3{0, 0, -5},
                                            Vec3{-5, 0, -5}, Vec3{-5, 0, 0}, Vec3{-5, 0, 5},
                                            Vec3{0, 0, 5},  Vec3{5, 0, 5}};

} // namespace

CRotateHit::CRotateHit(const Args& args) : Recipe(args)
{
    // Three tenths of a half turn a second, one each way.
    for (const float perSecond : {0.9424778f, -0.9424778f})
        fx_swirl_band(position, color, size, 1.4f).spin(perSecond);
}

bool CRotateHit::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, swoosh_interval)) {
        const D3DCOLOR white = random_alpha(0xFFFFFF, 100, 50);
        const double life = 0.35 + 0.15 * random_unit();
        const float end = (0.8f + 0.9f * uniform()) * size;
        const float turn = two_pi * uniform();
        fx_wind_swoosh({.position = position + up(1),
                        .startSize = 1,
                        .endSize = end,
                        .rotation = turn,
                        .color = white,
                        .axis = Vec3{0, 1, 0},
                        .life = life});
    }
    return duration > time;
}

Shape fx_flame_cone(const FlameConeArgs& args)
{
    return cylinder(u"effect06", {.segments = 32, .top = 1.2f, .bottom = args.bottom}, layer::added,
                    Unbuilt::dropped)
        .at(args.from)
        .life(args.life)
        .scale(args.scale)
        .color(0xFFFF6446)
        .uv(0, 0, 3, 1)
        .moveTo(args.to, ease_sqrt)
        .scaleTo(args.endScale, ease_sqrt)
        .fade(0.1f, 0.7f)
        .ringColors(0x00FFE6B4, 0x00C83232)
        .alphas(0, 150)
        .along(args.direction)
        .delayed(args.delay);
}

void fx_rotate_hit_burst(const Vec3& position)
{
    sounds({u"ef073", u"ef810"});
    spawn<CRotateHit>({.position = position, .size = 9, .color = 0xC8C83232, .duration = 0.3});
}

void fx_cone_thrust(const Vec3& position, const Vec3& direction, double delay)
{
    const Vec3 d = normalized(direction);
    for (int i = 0; i < 2; ++i) {
        fx_flame_cone({.from = position + 7.5f * d,
                       .to = position + 30 * d,
                       .scale = {4.5f, -7.5f, 4.5f},
                       .endScale = {0, -30, 0},
                       .direction = d,
                       .life = 0.25,
                       .delay = 0.1 * i + delay});
    }
    sound(u"ef044", delay);
}

void fx_rotate_hit_area(const Vec3& position, bool variant)
{
    for (int i = 0; i < 16; ++i)
        fx_impact_burst({.position = position + neighbours[i % 8],
                         .height = 6,
                         .width = 3,
                         .red = variant,
                         .startTime = -0.02 * i});
    sounds({u"ef060", u"ef061", u"ef073", u"ef810"});
    spawn<CRotateHit>({.position = position,
                       .size = 12,
                       .color = variant ? 0xC8C86432 : 0xC86464C8,
                       .duration = 0.3});
}

void fx_thrust_hit(const Vec3& position, float angle)
{
    sounds({u"ef073", u"ef810", u"ef703"});
    const Vec3 d = facing(angle);
    for (int i = 0; i < 4; ++i) {
        fx_flame_cone({.from = position + 6 * d,
                       .to = position + 18 * d,
                       .scale = {0, -24, 0},
                       .endScale = {3.6f, -6, 3.6f},
                       .direction = d,
                       .life = 0.3,
                       .delay = 0.08 * i});
    }
    sound(u"ef044");
    spawn<CRotateHit>({.position = position, .size = 12, .color = 0xC8C83232, .duration = 0.3});
}

} // namespace efEffect

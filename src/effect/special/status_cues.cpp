#include "effect/special/status_cues.h"

#include "effect/skill/slash_flash.h"
#include "effect/special/battle_status.h"
#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {
namespace {

constexpr D3DCOLOR poison_smoke = 0xA032C832;
constexpr D3DCOLOR poison_bubbles = 0x7832C832;

} // namespace

void fx_poison_cloud(const Vec3& position, float size)
{
    spawn<CBatPoison>({.position = position,
                       .smokeColor = poison_smoke,
                       .bubbleColor = poison_bubbles,
                       .bubbleLayer = layer::added,
                       .size = size / 3,
                       .heightScale = 0.6f});
    sounds({u"ef072", u"ef807z"});
}

void fx_poison_cloud_sparkles(const Vec3& position, float size)
{
    fx_poison_cloud(position, size);
    fx_status_sparkles({.position = position, .color = poison_bubbles, .size = 0.6f * size});
    sound(u"ef098");
}

void fx_poison_smoke(const Vec3& position, float size)
{
    const float cloud = 0.6f * size + 2;
    fx_poison_cloud(position, cloud);
    fx_status_sparkles({.position = position, .color = poison_bubbles, .size = 0.6f * cloud});
    sound(u"ef098");
    spawn_smoke_drift({.centre = position, .color = poison_smoke, .size = cloud, .startTime = 0.4});
    sound(u"ef098");
}

void fx_poison_strike(const Vec3& position, float size)
{
    const Vec3 point = position + up(1.4f * size);
    fx_slash_stroke(point, 1.4f * size, 5 * pi / 4,
                    {.flash = 0xC864FA14,
                     .second = 0x8C64FA14,
                     .streaks = 0x8C32C832,
                     .streakCount = 8,
                     .travel = 1.1f,
                     .spray = 0xF0145014});
    fx_poison_smoke(position, size);
}

void fx_green_bubbles(const Vec3& position, float size)
{
    fx_bubble_cloud(position, poison_smoke, size, 60);
    sounds({u"ef072", u"ef807z", u"ef098", u"ef077b"});
}

Particle fx_orbiting_wind(const OrbitingWindArgs& args)
{
    const float rotation = two_pi * uniform();
    const float flipU = random_bit() ? 1.0f : 0.0f;
    const float flipV = random_bit() ? 1.0f : 0.0f;
    const float turns = static_cast<float>(args.life);
    return primitive(u"wind_00")
        .at(args.centre)
        .life(args.life)
        .size(args.size)
        .rotation(rotation)
        .color(0x50C86432)
        .hidden()
        .uv(flipU, flipV, 1 - flipU, 1 - flipV)
        .orbit({args.startAngle, 0, args.radius},
               {args.startAngle + 4 * two_pi * turns, 0, args.radius})
        .growTo(args.endSize, ease_square)
        .turnTo(rotation + two_pi * turns)
        .fade(0.2f, 0.8f)
        .delayed(args.delay);
}

void fx_wind_helix(const Vec3& position, float size, float height, double delay)
{
    constexpr int steps = 60;
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float swirl = (1.1f + 0.3f * uniform()) * size * t;
        const float radius = std::sin(pi * t) * size / 5;
        const double life = 1.2 + 0.3 * uniform();
        for (const float rise : {t, 1 - t}) {
            fx_orbiting_wind({.centre = position + up(rise * height),
                              .size = swirl,
                              .endSize = swirl,
                              .radius = radius,
                              .startAngle = 2 * two_pi * t,
                              .life = life,
                              .delay = delay});
        }
    }
    sounds({u"ef073", u"ef810", u"ef098"}, delay);
}

} // namespace efEffect

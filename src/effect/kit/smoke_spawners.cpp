#include "effect/kit/smoke_spawners.h"

#include "effect/kit/draws.h"

#include <cmath>

namespace efEffect {

namespace {

/// Shoots out by up to `spread` sizes, is drawn back to a third of that, and rises ever faster.
Particle tongue(const FireSmokeArgs& args)
{
    const float size = uniform(0.4f, 0.6f) * args.size;
    const Particle puff = billboard(u"smoke", args.layer)
                              .at(args.position)
                              .life(args.life)
                              .size(size)
                              .color(args.color);
    const float angle = two_pi * uniform();
    const float reach = args.spread * uniform();
    const Vec3 outwards = on_circle(angle, reach * args.size);
    const float pull = uniform(-1.3f, -1.6f);
    const float rise = uniform(1.5f, 2.0f) * args.size;
    const auto life = static_cast<float>(args.life);
    return puff
        .ballistic((outwards + args.drift) / life,
                   Vec3{pull * outwards.x, rise, pull * outwards.z} / (life * life))
        .growTo(2.4f * size)
        .fade(0.2f, 0.6f);
}

} // namespace

void fx_smoke_trio(const SmokePuffArgs& args)
{
    const float firstAngle = two_pi * uniform();
    for (int i = 0; i < 3; ++i) {
        const float size = uniform(0.4f, 0.6f) * args.size;
        const float turn = two_pi * uniform();
        const double life = uniform_time(0.8, 1.2) / args.speed;
        const Particle puff = billboard(u"smoke_00", layer::blended)
                                  .at(args.position)
                                  .life(life)
                                  .size(size)
                                  .rotation(turn)
                                  .color(args.color);
        const float heading = firstAngle + i * two_pi / 3;
        const float push = uniform(1.5f, 2.5f) * args.size;
        const Vec3 throwOut = on_circle(heading, push) + args.drift;
        const Vec3 lift = up(3 * uniform() * args.size);
        puff.ballistic(throwOut, lift);
        const float swing = pi / 2 * uniform() - pi / 4;
        puff.growTo(2.4f * size)
            .turnTo(turn + swing)
            .fade(0.2f, 0.7f)
            .hidden()
            .onTop()
            .startAt(args.startTime);
    }
}

Particle fx_smoke_puff(const SmokePuffArgs& args)
{
    const float size = uniform(0.4f, 0.6f) * args.size;
    const double life = uniform_time(0.7, 0.9);
    const Particle puff = billboard(u"smoke", layer::blended)
                              .at(args.position)
                              .life(life)
                              .size(size)
                              .color(args.color)
                              .growTo(2 * size)
                              .fade(0.15f, 0.7f)
                              .startAt(args.startTime);
    if (args.drift != Vec3{})
        puff.velocity(args.drift);
    return puff;
}

void fx_smoke_puff_pair(const SmokePuffArgs& args)
{
    const Vec3 above = args.position + up(args.size / 4);
    SmokePuffArgs puff = args;
    puff.position = above;
    fx_smoke_puff(puff);

    const float angle = random_angle();
    const float away = uniform(0.7f, 0.5f) * args.size;
    puff.size = uniform(0.5f, 0.7f) * args.size;
    puff.position = above + on_circle(angle, away);
    fx_smoke_puff(puff);
}

Particle fx_fire_smoke(const FireSmokeArgs& args)
{
    return tongue(args);
}

Particle fx_rising_smoke(const RisingSmokeArgs& args)
{
    const float size = args.size;
    const float half = size * uniform(0.4f, 0.6f);
    const float turn = two_pi * uniform();
    const Particle puff = billboard(args.texture, args.layer)
                              .at(args.position)
                              .life(args.life)
                              .size(half)
                              .rotation(turn)
                              .color(args.color);
    const float angle = two_pi * uniform();
    const float reach = args.spread * uniform();
    const float pull = uniform(-1.3f, -1.6f);
    const float lift = uniform(5, 8);
    const auto life = static_cast<float>(args.life);
    const Vec3 outwards = on_circle(angle, reach * size);
    return puff
        .ballistic((outwards + up(size)) / life,
                   Vec3{pull * outwards.x, lift * size, pull * outwards.z} / (life * life))
        .growTo(2.4f * half)
        .fade(0.2f, 0.6f)
        .depthTest(args.depthTest)
        .startAt(args.startTime);
}

Particle fx_dust_cloud(const GroundCircleArgs& args)
{
    const float turn = two_pi * uniform();
    const Particle cloud = primitive(u"wind_00", args.layer)
                               .at(args.position)
                               .life(args.life)
                               .size(args.startSize)
                               .rotation(turn)
                               .color(args.color)
                               .normal(up(1))
                               .depthTest(args.depthTest)
                               .growTo(args.endSize, ease_sqrt);
    const float rate = uniform(0.5f, 1.0f);
    const float sign = random_sign();
    return cloud.spin(sign * rate).fade(0.2f, 0.6f);
}

} // namespace efEffect

#include "effect/kit/fire_spawners.h"

#include "effect/kit/draws.h"

namespace efEffect {

Particle fx_fire_trail(const FireTrailArgs& args)
{
    return trail(u"smoke")
        .at(args.position)
        .life(args.life)
        .size(args.size)
        .color(args.color)
        .growTo(0)
        .fade(0.1f, 1.0f)
        .afterImages(0.033, 0.3)
        .onTop();
}

Particle fx_flame_puff(const FlamePuffArgs& args)
{
    const float half = uniform(0.4f, 0.6f) * args.size;
    const float turn = two_pi * uniform();
    const Particle puff = billboard(u"smoke_00", args.layer)
                              .at(args.position)
                              .life(args.life)
                              .size(half)
                              .rotation(turn)
                              .color(args.color);
    const float angle = two_pi * uniform();
    const float reach = uniform() * args.spread;
    const Vec3 out = on_circle(angle, reach * args.size);
    const float drag = uniform(-1.3f, -1.6f);
    const float rise = uniform(5, 8) * args.size;
    const auto life = static_cast<float>(args.life);
    return puff
        .ballistic(Vec3{out.x, args.size, out.z} / life,
                   Vec3{drag * out.x, rise, drag * out.z} / (life * life))
        .growTo(2.4f * half)
        .fade(0.2f, 0.6f)
        .depthTest(args.depthTest)
        .startAt(args.startTime);
}

Particle fx_flame_tongue(const FlameTongueArgs& args)
{
    return billboard(u"ball_05")
        .at(args.position)
        .size(args.width, 0)
        .pivot(0, 1)
        .color(args.color)
        .life(args.life)
        .stretchTo(0, args.height, ease_root4)
        .fade(0, 0.7f)
        .depthTest(args.depthTest)
        .startAt(args.startTime);
}

} // namespace efEffect

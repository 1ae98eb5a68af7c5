#include "effect/kit/fire_spawners.h"

#include "effect/kit/smoke_spawners.h"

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
    return fx_rising_smoke({.texture = u"smoke_00",
                            .position = args.position,
                            .color = args.color,
                            .size = args.size,
                            .spread = args.spread,
                            .layer = args.layer,
                            .life = args.life,
                            .startTime = args.startTime,
                            .depthTest = args.depthTest});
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

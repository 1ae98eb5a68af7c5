#include "effect/kit/wind_spawners.h"

#include "effect/kit/draws.h"

namespace efEffect {

Particle fx_wind_orbit(const WindOrbitArgs& args)
{
    const float turn = two_pi * uniform();
    const bool mirrorU = random_bit();
    const bool mirrorV = random_bit();
    const float u = mirrorU ? 1.0f : 0.0f;
    const float v = mirrorV ? 1.0f : 0.0f;
    const auto life = static_cast<float>(args.life);
    return primitive(u"wind_00", args.layer)
        .at(args.position)
        .life(args.life)
        .size(args.startSize)
        .rotation(turn)
        .uv(1 - u, 1 - v, u, v)
        .color(args.color)
        .orbit({args.azimuth, 0, args.radius}, {args.azimuth + life * pi, 0, args.radius})
        .growTo(args.endSize, ease_square)
        .turnBy(two_pi * life)
        .fade(0.2f, 0.8f);
}

Particle fx_wind_streak(const WindStreakArgs& args)
{
    const float turn = two_pi * uniform();
    return billboard(u"wind_03", args.layer)
        .at(args.position)
        .life(args.life)
        .size(args.startSize)
        .rotation(turn)
        .color(args.color)
        .growTo(args.endSize, args.endSize > args.startSize ? ease_sqrt : ease_square)
        .turnBy(two_pi * static_cast<float>(args.life))
        .fade(0.3f, 0.7f)
        .onTop();
}

Particle fx_wind_swoosh(const WindSwooshArgs& args)
{
    const Particle swoosh = primitive(u"wind_00")
                                .at(args.position)
                                .life(args.life)
                                .size(args.startSize)
                                .rotation(args.rotation)
                                .color(args.color)
                                .growTo(args.endSize, ease_square)
                                .fade(0.3f, 0.7f);
    if (args.axis)
        swoosh.normal(*args.axis);
    else
        swoosh.turnsAbout({0, 1, 0});
    return swoosh;
}

} // namespace efEffect

#include "effect/skill/aria.h"

#include <array>

namespace efEffect {

CAria::CAria(const Args& args) : Recipe(args)
{
    position.z -= 1.0f;
    sound(u"ef805");
}

bool CAria::Update(double dt)
{
    // However many fall due in a long frame, one ring.
    if (ringsOn && time > 0.3 && time < duration - 0.1 && ticks(dt, ring_interval).any())
        ring();
    for ([[maybe_unused]] const Tick tick : ticks(dt, ray_interval))
        rays();
    return time < duration;
}

void CAria::ring() const
{
    const float reach = 2.4f * radius();
    billboard(u"circle_17")
        .at(position)
        .life(0.6)
        .color(with_alpha(colour1, alpha))
        .stretchTo(reach, reach, ease_square)
        .fade(0, 0.7f)
        .onTop();
}

void CAria::rays() const
{
    const float r = radius();
    const std::array<D3DCOLOR, 3> colors = {colour1, colour2, colour3};
    for (int i = 0; i < 3; ++i) {
        const double life = 0.5 + 0.1 * random_unit();
        const float length = i == 0 ? r * (3 + uniform()) : r * (1.6f + 0.9999999f * uniform());
        const float width =
            i == 0 ? (0.005f + 0.005f * uniform()) * length : (0.05f + 0.05f * uniform()) * length;
        const int rayAlpha = (random_below(95) + 160) * alpha / 255;
        const float offset = 1.8f + 0.6f * uniform();
        const float angle = two_pi * uniform();
        fx_aria_ray({.position = position,
                     .color = with_alpha(colors[i], rayAlpha),
                     .length = length,
                     .halfWidth = width,
                     .angle = angle,
                     .offset = offset,
                     .life = life});
    }
}

void fx_aria_ray(const AriaRayArgs& args)
{
    // The left quarter of the spark, upside down, sliding in along the ray as it thins.
    fx_spark_fall({.position = args.position,
                   .color = args.color,
                   .width = args.halfWidth,
                   .height = args.length,
                   .life = args.life,
                   .rotation = args.angle,
                   .travel = args.offset});
}

CAria& fx_aria_variant(const Vec3& position, int variant, float size, double duration)
{
    struct Colors {
        D3DCOLOR first, second, third;
    };
    static constexpr std::array<Colors, 7> variants = {{{0xFF6446, 0xC83232, 0xC86432},
                                                        {0x6464C8, 0x3232C8, 0x643296},
                                                        {0x64F064, 0x64F064, 0x32C832},
                                                        {0x969632, 0xC89664, 0x3C3C14},
                                                        {0xC86496, 0x643296, 0x28143C},
                                                        {0xC86432, 0x502814, 0x502814},
                                                        {0x5FBEFF, 0x6464C8, 0x3232C8}}};
    const Colors colors =
        variant >= 1 && variant <= 7 ? variants[variant - 1] : Colors{0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    return spawn<CAria>({.position = position,
                         .colour1 = colors.first,
                         .colour2 = colors.second,
                         .colour3 = colors.third,
                         .duration = duration,
                         .size = size});
}

CAria& fx_aria_from_request(const EffectRequest& request)
{
    const double duration = request.param2 == 0 ? 1.2 : static_cast<double>(request.param2);
    return fx_aria_variant(request.position, request.param1.truncated(), request.scale, duration);
}

} // namespace efEffect

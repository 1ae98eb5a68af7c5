#include "effect/kit/glow_spawners.h"

#include "effect/kit/colors.h"

namespace efEffect {

void fx_heal_glow(const HealGlowArgs& args)
{
    billboard(u"cross_01")
        .at(args.position)
        .life(args.life)
        .rotation(args.rotation)
        .color(args.color)
        .growTo(args.size, ease_sin_half)
        .fade(0.1f, 0.6f)
        .onTop()
        .delayed(args.delay);
    billboard(u"circle_01")
        .at(args.position)
        .life(args.life)
        .size(0.3f * args.size)
        .color(with_alpha(args.color, alpha_of(args.color) / 3))
        .growTo(0.4f * args.size, ease_sin_half)
        .fade(0.1f, 0.6f)
        .onTop()
        .delayed(args.delay);
}

} // namespace efEffect

#include "effect/kit/stone_spawners.h"

#include "corex/random.h"
#include "effect/kit/colors.h"
#include "effect/kit/draws.h"
#include "effect/kit/fire_spawners.h"
#include "effect/kit/ring_spawners.h"
#include "effect/spell/explosions.h"

#include <algorithm>

namespace efEffect {

void fx_stone_spray(const StoneSprayArgs& args)
{
    for (int i = 0; i < args.count; ++i) {
        // Plain fractions of a turn, each a word of the shared source.
        const float a = two_pi * uniform();
        const float b = two_pi * uniform();
        const Vec3 w = direction_from_angles(a, b);
        const float e = args.spread * (1 - 0.8f * uniform());
        const float size = args.size * uniform(0.3f, 1.5f);
        const float turn = two_pi * uniform();
        const float brightness = uniform(0.7f, 1.3f);
        const int alpha = std::min(255, static_cast<int>(brightness * alpha_of(args.color)));
        const double life = uniform(0.8f, 1.2f);
        const float out = 1 + uniform();
        const float up = 1 + uniform();
        billboard(args.texture, args.layer)
            .at(args.position + w * e)
            .size(size)
            .rotation(turn)
            .color(with_alpha(args.color, alpha))
            .life(life)
            .ballistic({out * e * w.x, up * args.rise + e * w.y, out * e * w.z},
                       {0, -2 * args.rise, 0})
            .fade(0, 0.7f)
            .depthTest(args.depthTest)
            .delayed(args.delay);
    }
}

void fx_fire_impact(const FireImpactArgs& args)
{
    const float s1 = args.width;
    const float s2 = args.height;
    fx_flame_tongue({.position = args.position,
                     .width = 2 * s1,
                     .height = s2,
                     .life = args.life,
                     .depthTest = args.depthTest});
    fx_primitive_grow_fast({.texture = u"circle_02",
                            .position = args.position,
                            .life = 2 * args.life,
                            .size = 1.7f * s1,
                            .color = 0xFFC89664})
        .depthTest(args.depthTest);
    if (args.heavy) {
        for (int i = 0; i < 2; ++i)
            fx_stone_spray({.position = args.position,
                            .spread = s1,
                            .rise = 2.5f * s2,
                            .size = 0.1f * s1,
                            .color = 0xFFC86432,
                            .depthTest = args.depthTest});
        spawn<CExplode>({.centre = args.position,
                         .endRadius = 3 * s1,
                         .color = 0x00C85032,
                         .classes = effect_class::all,
                         .depthTest = args.depthTest,
                         .duration = 1.0,
                         .size = 0.6f * s1,
                         .startRadius = 1.3f * s1});
        return;
    }
    for (int i = 0; i < 8; ++i) {
        const float size = uniform(0.1f, 0.5f) * s1;
        const int alpha = random_int_in_range() % 115 + 140;
        const double life = uniform(0.8f, 1.2f);
        const float k = 5 - 4 * uniform();
        const float m = (1 + uniform()) * s2 / 18;
        const float lift = uniform(20, 40) * s2 / 18;
        const Vec3 w = random_direction();
        billboard(u"ball_02")
            .at(args.position)
            .size(size)
            .color(with_alpha(0xC86432, alpha))
            .life(life)
            .ballistic({k * m * w.x, lift + k * w.y, k * m * w.z}, {0, -30, 0})
            .fade(0, 0.7f)
            .depthTest(args.depthTest);
    }
    fx_primitive_grow_fast({.texture = u"circle_10",
                            .position = args.position,
                            .life = 0.7,
                            .size = 2.2f * s1,
                            .color = 0x64C89664})
        .depthTest(args.depthTest);
}

void fx_explosion_sprite(const Vec3& position, bool depthTest, double life, float size,
                         double startTime)
{
    const SpriteSheetAnim sheet{.columns = 4, .frameU = 1.0f / 4, .frameV = 1.0f / 4, .frameCount = 16, .period = life};
    for (const bool front : {false, true})
        sprite(u"explo_16", sheet, front ? layer::added : layer::blended)
            .at(position)
            .size(size)
            .color(0xA0FFFFFF)
            .life(life)
            .fade(front ? 0 : 0.2f, front ? 0.5f : 0.7f)
            .depthTest(depthTest)
            .startAt(startTime);
}

} // namespace efEffect

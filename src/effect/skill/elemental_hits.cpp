#include "effect/skill/elemental_hits.h"

#include "effect/shapes/lightning.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

namespace {

inline constexpr int spiral_steps = 40;
inline constexpr int spiral_arms = 4;

} // namespace

void fx_ice_shards(const IceShardsArgs& args)
{
    const float s = args.size;
    for (int i = 0; i < 12; ++i) {
        const float half = (args.smallest + args.smallest * uniform()) * s;
        const double life = 0.4 + 0.1 * random_unit();
        const float turn = two_pi * uniform();
        const Particle shard = billboard(u"ice_01")
                                   .at(args.position)
                                   .life(life)
                                   .size(half)
                                   .rotation(turn)
                                   .color(0xC86464C8);
        const float a = random_angle();
        const float reach = args.reach + args.reachSpan * uniform();
        shard.moveTo(args.position + reach * s * Vec3{std::sin(a), std::cos(a), 0}, ease_sqrt)
            .fade(0.1f, 0.7f)
            .onTop();
        shard.delayed(0.2 * random_unit() + args.delay);
    }
}

void fx_fire_spiral(const FireSpiralArgs& args)
{
    const D3DXMATRIX facing = D3DXMatrixRotationQuaternion(EffectView.Orientation());
    const Vec3 heading =
        D3DXVec3TransformNormal({std::sin(args.angle), std::cos(args.angle), 0}, facing);
    // Mirrored directions turn the same way on the screen.
    const float sense = heading.y < 0 ? 1.0f : -1.0f;
    for (int k = 0; k < spiral_steps; ++k) {
        const float t = static_cast<float>(k) / spiral_steps;
        const float radius = t * args.radius;
        for (int arm = 0; arm < spiral_arms; ++arm) {
            const float angle = sense * t * pi + static_cast<float>(arm) * pi / 2;
            const Vec3 out =
                D3DXVec3TransformNormal({std::sin(angle), std::cos(angle), 0}, facing);
            fx_flame_puff({.position = args.position + out * radius,
                           .color = args.color,
                           .size = 0.3f * args.size,
                           .life = 0.3,
                           .depthTest = false,
                           .startTime = 0,
                           .spread = 5})
                .delayed(0.5 * t + args.delay);
        }
    }
}

} // namespace efEffect

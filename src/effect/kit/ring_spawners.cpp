#include "effect/kit/ring_spawners.h"

#include "effect/kit/colors.h"
#include "effect/shapes/effect_model.h"

#include <algorithm>

namespace efEffect {

namespace {

inline constexpr float flat_fade_out = 0.7f;

/// `count` quads that grow from nothing along `curve`; `make` gives each its kind and layer.
template <class Make>
Particle grow(const GrowArgs& args, Easing curve, bool onTop, Make make)
{
    // The caller gets the first, so there is always one.
    const int count = std::max(1, args.count);
    std::optional<Particle> first;
    for (int i = 0; i < count; ++i) {
        const Particle quad = make()
                                  .at(args.position)
                                  .life(args.life)
                                  .color(args.color)
                                  .growTo(args.size, curve)
                                  .fade(0, flat_fade_out)
                                  .delayed(args.delay + i * args.step);
        if (onTop)
            quad.onTop();
        if (!first)
            first = quad;
    }
    return *first;
}

Particle grow_billboards(const GrowArgs& args, Easing curve)
{
    return grow(args, curve, true, [&] { return billboard(args.texture, args.layer); });
}

Particle grow_primitives(const GrowArgs& args, Easing curve)
{
    return grow(args, curve, false, [&] {
        const Particle quad = primitive(args.texture, args.layer);
        if (args.normal)
            quad.normal(*args.normal);
        return quad;
    });
}

/// A flat band of 32 segments from half its size to all of it, with the texture eight times round.
Shape ring_model(const RingModelArgs& args)
{
    return cylinder(u"effect06", {.segments = 32, .top = 0.5f, .bottom = 1.0f}, layer::added,
                    Unbuilt::dropped)
        .at(args.position)
        .life(args.life)
        .scale({0, 0, 0})
        .colors(args.innerColor, args.outerColor)
        .uv(0, 0, 8, args.vExtent)
        .scaleTo({args.size, 0, args.size}, ease_sqrt)
        .ringColors(args.innerColor, args.outerColor)
        .fade(0, flat_fade_out);
}

} // namespace

Particle fx_billboard_grow(const GrowArgs& args)
{
    return grow_billboards(args, ease_sqrt);
}

Particle fx_billboard_grow_fast(const GrowArgs& args)
{
    return grow_billboards(args, ease_root4);
}

Particle fx_primitive_grow(const GrowArgs& args)
{
    return grow_primitives(args, ease_sqrt);
}

Particle fx_primitive_grow_fast(const GrowArgs& args)
{
    return grow_primitives(args, ease_root4);
}

void fx_opening_rings(const OpeningRingsArgs& args)
{
    const float flashSize = nonzero_or(args.flashSize, 2 * args.size);
    const auto grower = args.normal || args.flat ? fx_primitive_grow : fx_billboard_grow;
    if (args.count > 0)
        grower({.texture = u"circle_11",
            .position = args.position,
            .size = args.size,
            .color = args.color,
            .normal = args.normal,
            .delay = args.delay,
            .count = args.count,
            .step = args.step});
    if (args.flashCount > 0)
        grower({.texture = u"circle_04",
            .position = args.position,
            .size = flashSize,
            .color = args.flashColor,
            .normal = args.normal,
            .delay = args.delay,
            .count = args.flashCount,
            .step = 0.08});
}

Particle fx_ground_circle(const GroundCircleArgs& args)
{
    return primitive(u"circle_18", args.layer)
        .at(args.position)
        .life(args.life)
        .size(args.startSize)
        .color(args.color)
        .growTo(args.endSize)
        .fade(0, flat_fade_out)
        .depthTest(args.depthTest);
}

Shape fx_ring_model(const RingModelArgs& args)
{
    return ring_model(args).facingCamera().onTop();
}

Shape fx_ring_model_tinted(const RingModelArgs& args)
{
    return ring_model(args);
}

} // namespace efEffect

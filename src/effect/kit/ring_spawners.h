#pragma once

#include "effect/kit/shape.h"

#include <optional>

// Rings and discs that open from a point.

namespace efEffect {

/// A picture that grows from nothing to `size` and fades; `count` of them, `step` seconds apart.
struct GrowArgs {
    Texture texture{};
    Vec3 position{};
    double life = 0.4;
    float size = 1;
    D3DCOLOR color = 0xFFFFFFFF;
    int layer = layer::added;
    std::optional<Vec3> normal{}; ///< Of a primitive, which else lies flat.
    double delay = 0;
    int count = 1;
    double step = 0;
};

// Billboards are drawn on top, primitives are tested against depth. They answer the first.
Particle fx_billboard_grow(const GrowArgs& args);
Particle fx_billboard_grow_fast(const GrowArgs& args);
Particle fx_primitive_grow(const GrowArgs& args);
Particle fx_primitive_grow_fast(const GrowArgs& args);

/// How most great blows open: thin rings of `size`, then wider pale flashes.
struct OpeningRingsArgs {
    Vec3 position{};
    float size = 1;
    D3DCOLOR color = 0xFFFFFFFF;
    int count = 2;
    double step = 0.08;
    float flashSize = 0; ///< Twice `size` unless given.
    D3DCOLOR flashColor = 0x64FFFFFF;
    int flashCount = 1;           ///< 0.08 seconds apart.
    std::optional<Vec3> normal{}; ///< Makes them primitives.
    bool flat = false;            ///< Primitives lying flat, when no normal is given.
    double delay = 0;
};
void fx_opening_rings(const OpeningRingsArgs& args);

struct GroundCircleArgs {
    Vec3 position{};
    double life = 1;
    float startSize = 0;
    float endSize = 1;
    D3DCOLOR color = 0xFFFFFFFF;
    int layer = layer::added;
    bool depthTest = true;
};
Particle fx_ground_circle(const GroundCircleArgs& args);

/// A flat band that opens until its outer edge is `size` from the centre.
struct RingModelArgs {
    Vec3 position{};
    D3DCOLOR innerColor = 0xFFFFFFFF;
    float size = 1;
    D3DCOLOR outerColor = 0xFFFFFFFF;
    float vExtent = 1; ///< How much of the texture's height it shows.
    double life = 1;
};
/// Facing the viewer, and on top.
Shape fx_ring_model(const RingModelArgs& args);
/// Lying level.
Shape fx_ring_model_tinted(const RingModelArgs& args);

} // namespace efEffect

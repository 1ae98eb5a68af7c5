#pragma once

#include "effect/kit/hit_spawners.h"
#include "effect/kit/kit.h"

// What gives a hit its element: ice shards that fly off it and a spiral of fire laid across the
// view (the thunder cracks are the kit's `fx_thunder_cracks`). None of these keeps anything.

namespace efEffect {

/// A dozen shards that fly out in the upright x-y plane, each up to 0.2 seconds late.
struct IceShardsArgs {
    Vec3 position{};
    float size = 1;
    float smallest = 0.15f; ///< Half size, in sizes; the largest is twice that.
    float reach = 1.4f;     ///< The shortest flight, in sizes.
    float reachSpan = 0.7f; ///< How much further the longest flies, in sizes.
    double delay = 0;
};
void fx_ice_shards(const IceShardsArgs& args);

/// Four arms of flame that turn through half a turn while they spread to `radius` over half a
/// second, in the plane that faces the viewer. `angle` only chooses which way they turn.
struct FireSpiralArgs {
    Vec3 position{};
    D3DCOLOR color = 0xC8DC4669;
    float size = 1;
    float angle = 0;
    float radius = 1;
    double delay = 0;
};
void fx_fire_spiral(const FireSpiralArgs& args);

} // namespace efEffect

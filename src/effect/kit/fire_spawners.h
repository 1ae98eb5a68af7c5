#pragma once

#include "effect/kit/particle.h"

// What burns: the smoke trail of a flying flame, and the tongues of a fire on the spot.

namespace efEffect {

struct FireTrailArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1; ///< Half of it; it shrinks to nothing.
    double life = 1;
};
/// The after-images of smoke that a flying flame leaves, seen through everything. The caller gives
/// it the same path as the flame.
Particle fx_fire_trail(const FireTrailArgs& args);

struct FlamePuffArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    double life = 0.6;
    bool depthTest = true;
    double startTime = 0;
    float spread = 5; ///< How far it may shoot sideways, in sizes.
    int layer = layer::added;
};
/// A tongue of flame that shoots out, is drawn back and rises ever faster.
Particle fx_flame_puff(const FlamePuffArgs& args);

/// A tongue of flame that stands on its point and shoots up to `height` while it narrows to
/// nothing.
struct FlameTongueArgs {
    Vec3 position{};
    D3DCOLOR color = 0x64C86432;
    float width = 1; ///< Half of it, at the start.
    float height = 1;
    double life = 0.3;
    bool depthTest = true;
    double startTime = 0;
};
Particle fx_flame_tongue(const FlameTongueArgs& args);

} // namespace efEffect

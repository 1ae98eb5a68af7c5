#pragma once

#include "effect/kit/ring_spawners.h"

namespace efEffect {

struct SmokePuffArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    Vec3 drift{}; ///< A second.
    double startTime = 0;
    double speed = 1; ///< Of a trio: divides the puffs' lives.
};

/// Three puffs that roll apart and rise.
void fx_smoke_trio(const SmokePuffArgs& args);
Particle fx_smoke_puff(const SmokePuffArgs& args);
/// A puff a little above the position, and a smaller one beside it.
void fx_smoke_puff_pair(const SmokePuffArgs& args);

struct FireSmokeArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    Vec3 drift{}; ///< Over its whole life.
    double life = 0.4;
    float spread = 5; ///< How far it may shoot sideways, in sizes.
    int layer = layer::added;
};
/// The glowing puff that trails a burning missile: it shoots out, is drawn back and rises.
Particle fx_fire_smoke(const FireSmokeArgs& args);

struct RisingSmokeArgs {
    Texture texture = u"smoke_00";
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    float spread = 5; ///< How far it may shoot sideways, in sizes.
    int layer = layer::added;
    double life = 1;
    double startTime = 0;
    bool depthTest = false;
};
/// A puff of smoke, or an ember, turned at random: it drifts outwards ever slower while it rises
/// ever faster.
Particle fx_rising_smoke(const RisingSmokeArgs& args);

/// A swirl of dust that lies flat and turns slowly while it spreads.
Particle fx_dust_cloud(const GroundCircleArgs& args);

} // namespace efEffect

#pragma once

#include "effect/kit/particle.h"

// The soft glows of healing and of blessings.

namespace efEffect {

struct HealGlowArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    double life = 1;
    float size = 1;
    float rotation = 0;
    double delay = 0;
};

/// A cross of light that swells and shrinks again inside a faint halo.
void fx_heal_glow(const HealGlowArgs& args);

} // namespace efEffect

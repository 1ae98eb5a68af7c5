#pragma once

#include "effect/kit/particle.h"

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

} // namespace efEffect

#pragma once

#include "effect/kit/particle.h"
#include "effect/shapes/beam.h"

#include <memory>

// A glowing trail that its effect owns and drives, with a shine and a glow at its head.

namespace efEffect {

struct CappedTrailArgs {
    Texture texture{};
    float uLeft = 0;
    float uRight = 1;
    float width = 1;
    double pointLife = 0.2;
    Vec3 head{};              ///< Where the caps start.
    float capSize = 1;
    D3DCOLOR capColor = 0xFFFFFFFF;
    double capLife = 1;
};

/// Not registered: its owner advances and draws it.
std::unique_ptr<CEffectBeam> capped_trail(const CappedTrailArgs& args);

/// Whether the trail still has anything to show.
inline bool trail_showing(const CEffectBeam& trail)
{
    return !trail.IsFinished();
}

} // namespace efEffect

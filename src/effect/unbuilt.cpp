// Effects that others are still to write, standing in for them until they are.

#include "corex/unbuilt.h"
#include "effect/special/fire_bomb.h"

namespace efEffect {

void fx_meteor_blast(const Vec3&, float, bool)
{
    unbuilt("efEffect::CExplosion");
}

} // namespace efEffect

// Effects that others are still to write, standing in for them until they are.

#include "effect/unbuilt.h"

#include "corex/unbuilt.h"

namespace efEffect {

void impact_burst_at(const Vec3&, float, float, bool, double)
{
    unbuilt("fx_impact_burst");
}

} // namespace efEffect

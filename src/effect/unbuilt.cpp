// Effects that others are still to write, standing in for them until they are.

#include "effect/unbuilt.h"

#include "corex/unbuilt.h"
#include "effect/special/fire_bomb.h"

namespace efEffect {

void fx_meteor_blast(const Vec3&, float, bool)
{
    unbuilt("efEffect::CExplosion");
}

void spark_rise_burst_at(const Vec3&, float)
{
    unbuilt("fx_spark_rise_burst");
}

void column_burst_at(const Vec3&, float, double)
{
    unbuilt("fx_column_burst");
}

void crush_cross_at(const Vec3&, float, double)
{
    unbuilt("fx_crush_cross");
}

void impact_burst_at(const Vec3&, float, float, bool, double)
{
    unbuilt("fx_impact_burst");
}

} // namespace efEffect

// Effects that others are still to write, standing in for them until they are.

#include "effect/unbuilt.h"

#include "corex/unbuilt.h"
#include "effect/special/fire_bomb.h"

namespace efEffect {

void fx_meteor_blast(const Vec3&, float, bool)
{
    unbuilt("efEffect::CExplosion");
}

void maple_leaves_on_landing(const Vec3&, float)
{
    unbuilt("fx_maple_leaves");
}

void spark_rise_burst_at(const Vec3&, float)
{
    unbuilt("fx_spark_rise_burst");
}

void heavy_hit_at(const Vec3&, float, double)
{
    unbuilt("fx_heavy_hit");
}

void impact_burst_at(const Vec3&, float, float, bool, double)
{
    unbuilt("fx_impact_burst");
}

void strike_heavy_hit_at(const Vec3&, float)
{
    unbuilt("fx_heavy_hit");
}

void tinted_heavy_hit_at(const Vec3&, float, float)
{
    unbuilt("fx_heavy_hit_tinted");
}

} // namespace efEffect

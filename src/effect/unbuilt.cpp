// Effects that others are still to write, standing in for them until they are.

#include "effect/unbuilt.h"

#include "corex/unbuilt.h"

namespace efEffect {

void rotate_hit_at(const Vec3&, float, D3DCOLOR, double)
{
    unbuilt("efEffect::CRotateHit");
}

void spark_burst_at(const Vec3&, int, float)
{
    unbuilt("fx_spark_burst");
}

void thrust_hit_toward(const Vec3&, const Vec3&, bool, float)
{
    unbuilt("efEffect::CHitThrust2");
}

void spark_rise_burst_at(const Vec3&, float)
{
    unbuilt("fx_spark_rise_burst");
}

void heavy_hit_at(const Vec3&, float, double)
{
    unbuilt("fx_heavy_hit");
}

void column_burst_at(const Vec3&, float, double)
{
    unbuilt("fx_column_burst");
}

void thunder_grid_strike(const Vec3&, float, double)
{
    unbuilt("fx_thunder_grid");
}

void ice_shatter_strike(const Vec3&, float, double)
{
    unbuilt("fx_ice_shatter");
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

// Effects that others are still to write, standing in for them until they are.

#include "effect/unbuilt.h"

#include "corex/unbuilt.h"

namespace efEffect {

void spark_rise_burst_at(const Vec3&, float)
{
    unbuilt("fx_spark_rise_burst");
}

void column_burst_at(const Vec3&, float, double)
{
    unbuilt("fx_column_burst");
}

} // namespace efEffect

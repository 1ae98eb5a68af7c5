#pragma once

#include "effect/kit/kit.h"

// Wind skills: a column of swirling wind over scattering petals, and a charge that spins out in
// rings and swooshes.

namespace efEffect {

/// Three stacked petal scatters, a column of flat swirls that builds upwards over a second and a
/// helix of wind.
void fx_wind_column(const Vec3& position, float size);
/// A charge-in `height` above the point with rings and ring models there, and two counter-turning
/// glow cylinders and a ring of swooshes on the point itself.
void fx_charge_spin_burst(const Vec3& position, float height, float size);

} // namespace efEffect

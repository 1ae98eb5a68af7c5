#pragma once

#include "effect/kit/kit.h"

// Dust that units kick up, a short pale column, and the summoning of a paper familiar.

namespace efEffect {

/// Two pale puffs at a moving unit's feet.
void fx_dust_puff(const Vec3& point, float size);
/// A short column of pale smoke.
void fx_dust_column(const Vec3& point, float size);
/// A paper card that pops up over the point, with flashes and sparkles a moment later.
void fx_familiar_summon(const Vec3& point, float size);

/// Shoots up to 3 by 0.3, and settles back to 1 by 0.6.
float ease_pop_settle(double x);

} // namespace efEffect

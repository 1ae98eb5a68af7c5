#pragma once

#include "effect/kit/kit.h"

// Blows repeated over a pattern of points or over time: a star of streaks again and again, a
// square of impact bursts, small hit spots, and a cross of hit flashes that opens in three waves.
// None of them keeps anything; a size of 0 makes everything of no size.

namespace efEffect {

/// Two glows, two charges that gather into the point, and sixteen streaks that fly apart in the
/// upright x-y plane, all after `delay`.
void fx_star_burst(const Vec3& position, float size, double delay);
/// Eight star bursts a tenth of a second apart; `loud` adds a second sound.
void fx_star_burst_chain(const Vec3& position, bool loud, float size);
/// A slash, a square of three by three impact bursts and a rotating hit.
void fx_square_impact(const Vec3& position, float size);
/// A small blue hit at a random angle.
void fx_hit_spot(const Vec3& position, float size);
/// A blue rotating hit with its sounds.
void fx_rotate_hit_blue(const Vec3& position, float size);
/// Red hit flashes at twelve points 5 and 10 units about the position, which do not scale, four at
/// a time a tenth of a second apart.
void fx_cross_flashes(const Vec3& position, float size);

} // namespace efEffect

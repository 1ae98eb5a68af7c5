#pragma once

#include "effect/kit/kit.h"

// Talisman cards that whirl into view over a point and settle tilted, then flare (a hit) or drop
// away (a miss).

namespace efEffect {

/// The colour of the cards of a kind, 1 to 7; white for any other.
D3DCOLOR talisman_card_colour(int kind);

/// One card of half-height `size`, `delay` seconds late. Answers when it has settled.
double fx_talisman_card_pop(const Vec3& position, int kind, float size, bool hit, double delay);

/// `count` cards on the point, 0.08 seconds apart, and the sound of the hit or the miss when the
/// first has settled.
void fx_talisman_card_pops(const Vec3& position, int kind, float size, bool hit, int count);

} // namespace efEffect

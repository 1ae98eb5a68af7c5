#pragma once

#include "effect/kit/kit.h"

// Leveled elemental area attacks: a strike at the target and, at higher levels, rows of smaller
// and later strikes to both sides of it along x.

namespace efEffect {

/// The elements that have a strike; any other kind makes and plays nothing.
enum class RowElement { fire = 1, columns = 2, wind = 3, thunder = 4, none = 5, rock = 6, ice = 7 };

/// One strike at level 1, five at level 2 and seven from level 3 on, with the level's sounds.
void fx_element_row(const Vec3& position, int kind, float size, int level);

} // namespace efEffect

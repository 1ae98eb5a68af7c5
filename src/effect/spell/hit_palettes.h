#pragma once

#include "platform/math/color.h"

// The colours of blows by element: 1 fire, 2 water, 3 wind, 4 earth, 5 dark, 6 light. Any other
// kind takes the last row of a table.

namespace efEffect {

D3DCOLOR hit_spark_colour(int kind);
/// Red, green and blue only.
D3DCOLOR hit_flash_colour(int kind);
D3DCOLOR hit_fade_colour(int kind);

/// The colours of one blow. A palette writes only those that are asked for.
struct HitPalette {
    D3DCOLOR* streak = nullptr;
    D3DCOLOR* second = nullptr; ///< The flash of a cut, the ring of a burst.
    D3DCOLOR* third = nullptr;  ///< The ball streaks of a cut, the burst itself.
    D3DCOLOR* sprayRing = nullptr;
};

void hit_flash_palette(int kind, const HitPalette& out);
void hit_burst_palette(int kind, const HitPalette& out);
/// The same with paler rings.
void hit_burst_palette_pale(int kind, const HitPalette& out);

/// A kind read from a float parameter, which is cut towards zero.
int kind_of(float parameter);

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

// Large one-shot bursts of spells: a magic circle, a cleansing whirlwind, a star of rising auras
// and quick swirls of wind.

namespace efEffect {

/// Two rune discs that spin open on the ground for two seconds, each over a dark twin.
void fx_magic_circle(const Vec3& position, float size);
/// A column of wind rings that climbs 12 units, a double helix of falling crosses and two wide
/// cures.
void fx_cure_status_burst(const Vec3& position, float size);
/// A red circle that turns green while a star of auras grows from its centre and a ring of them
/// runs round its rim.
void fx_rising_aura_burst(const Vec3& position, float size);
/// `count` swirls that open, turn and fade, 0.05 seconds apart; a flare of 0 or less shows none.
void fx_wind_swirl(const Vec3& position, D3DCOLOR color, float size, int count, float flare);
/// Three swirls lying flat on the ground.
void fx_wind_swirl_flat(const Vec3& position, float size, float flare);

} // namespace efEffect

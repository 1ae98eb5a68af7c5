#pragma once

#include "effect/kit/kit.h"

// The plain blows of the catalogue: a flash, streaks and ring bursts in blue or red.

namespace efEffect {

class CCombo;

/// A combo flash in the colours of an element, always in the second update class.
CCombo& fx_combo_flash_variant(const Vec3& point, int variant, float size);

void fx_blue_hit(const Vec3& point, float size, float rotation);
void fx_blue_hit_strong(const Vec3& point, float size, float rotation);
void fx_red_hit(const Vec3& point, float size, float rotation);
void fx_red_hit_delayed(const Vec3& point, float size, float rotation, double delay);
void fx_red_hit_strong(const Vec3& point, float size, float rotation);
void fx_red_streak_hit(const Vec3& point, float size);

} // namespace efEffect

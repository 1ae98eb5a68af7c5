#pragma once

#include "effect/kit/kit.h"

// Strikes dressed in blossoms, maple leaves and knife flashes, and the sparkle ring of evasion.

namespace efEffect {

/// The knife volley with rings, in red.
void fx_knife_volley_red(const Vec3& position);
/// A red rotating blow with pink rings and eight stacked bursts of blossoms.
void fx_blossom_blow(const Vec3& position);
/// Twenty-four quick hits on a ring around the point, each with a knife streak and petals.
void fx_blossom_storm(const Vec3& position);
/// White and red maple leaves, each drawn once behind and once among the lights.
void fx_maple_burst(const Vec3& position, float size, double delay);
/// Red spikes, flashes and rings with a burst of maple leaves.
void fx_maple_hit(const Vec3& position, float size);
/// A hundred leaves that gather from a ring around the point and rise above it, flipping over.
/// Their paths are the same wherever it plays.
void fx_maple_leaves(const Vec3& position);
/// A fire vortex with rising bursts of maple leaves and the hundred leaves that gather.
void fx_maple_whirl(const Vec3& position);
/// Ten faint blue sparks on a circle.
void fx_evasion_sparkles(const Vec3& position, float radius, float size);

struct KnifeFlashArgs {
    Vec3 position{};
    float size = 8;
    float degrees = 0; ///< The screen angle of the streak.
    float mirror = 0;  ///< A negative one mirrors the angle.
    float length = 6;  ///< A factor on the streak's length.
    double delay = 0;
};
/// One long streak of light that crosses the point at a screen angle, with flashes and spikes.
void fx_knife_flash(const KnifeFlashArgs& args);

} // namespace efEffect

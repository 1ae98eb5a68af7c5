#pragma once

#include "effect/kit/kit.h"

#include <cfloat>

// Where a strong blow lands: a spark streak through the target along a screen direction, ground
// rings, white-hot flashes, a spray of streaks, an elemental burst and a bundle of impact sounds.
// None of it keeps anything.

namespace efEffect {

/// A screen angle or mirror that is not given.
inline constexpr float no_screen_angle = FLT_MAX;

struct HeavyHitArgs {
    Vec3 position{};
    bool impactSounds = false;
    float size = 1;
    float theta = no_screen_angle;  ///< Of the spark streak, in degrees: 0 up, 90 to the right.
    float mirror = no_screen_angle; ///< Negative mirrors the streak across the vertical.
    float reach = 1;                ///< How far the streak runs to either side, in 1.5 sizes.
    float burst = 0;                ///< Above 0 adds the kind's burst: cracks, spiral or shards.
    bool rings = false;
    int palette = 4; ///< 3 is green, any other gold.
    double delay = 0;
};

/// The general heavy hit, with thunder cracks as its burst.
void fx_heavy_hit(const HeavyHitArgs& args);
/// Its red or blue twin: 0.1 seconds late, always with its streak, a spiral of fire as its burst.
/// The delay and palette of `args` are not used.
void fx_heavy_hit_tinted(const HeavyHitArgs& args, bool blue);
/// Its blue twin of ice, with ice shards as its burst and sounds of its own.
void fx_heavy_hit_ice(const HeavyHitArgs& args);
/// Two rounds of an orange spray, red impact rings and a red ring of streaks, as strong blows end.
void fx_red_blast_sprays(const Vec3& position, float size);
/// A strong heavy hit with more sprays and rings.
void fx_heavy_hit_burst(const Vec3& position, float size);

/// The red tinted hits of a light, medium and strong blow.
void fx_heavy_hit_tinted_light(const Vec3& position, float size, float theta, float mirror);
void fx_heavy_hit_tinted_medium(const Vec3& position, float size, float theta, float mirror);
void fx_heavy_hit_tinted_strong(const Vec3& position, float size, float theta, float mirror);

/// The screen direction of `theta` degrees as the current view shows it, mirrored when `mirror`
/// is negative.
Vec3 heavy_hit_direction(float theta, float mirror);

} // namespace efEffect

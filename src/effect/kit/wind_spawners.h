#pragma once

#include "effect/kit/particle.h"

#include <optional>

// Sheets and streaks of wind, which several families blow with.

namespace efEffect {

/// A wind sheet that circles its spawn point at `radius`, half a turn a second, spinning once a
/// second as it goes.
struct WindOrbitArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float startSize = 1;
    float endSize = 1;
    float radius = 0;
    float azimuth = 0; ///< Where on the circle it starts.
    int layer = layer::added;
    double life = 1;
};
Particle fx_wind_orbit(const WindOrbitArgs& args);

/// A streak of wind that spins on the spot as it grows or shrinks, drawn over everything.
struct WindStreakArgs {
    Vec3 position{};
    float startSize = 1;
    float endSize = 0;
    D3DCOLOR color = 0xFFFFFFFF;
    int layer = layer::added;
    double life = 1;
};
Particle fx_wind_streak(const WindStreakArgs& args);

/// A swoosh of wind that flares around a struck point: it grows slowly, then fast.
struct WindSwooshArgs {
    Vec3 position{};
    float startSize = 1;
    float endSize = 1;
    float rotation = 0;
    D3DCOLOR color = 0xFFFFFFFF;
    std::optional<Vec3> axis{}; ///< It lies across one; else it turns about the vertical.
    double life = 1;
};
Particle fx_wind_swoosh(const WindSwooshArgs& args);

} // namespace efEffect

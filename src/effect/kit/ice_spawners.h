#pragma once

#include "effect/kit/curves.h"
#include "effect/kit/shape.h"

#include <optional>

// Crystals of ice that shoot out of the ground, stand, and break into shards when they end.

namespace efEffect {

/// How a crystal breaks when its life is over.
enum class IceBreak {
    /// Its mesh flies apart, and two twinkling crosses leave it.
    crush,
    /// As `crush`, with the crosses thrown upwards, and four small ice flakes besides.
    spike,
};

struct IceCrystalArgs {
    Vec3 position{};
    double life = 0.8;
    double startTime = 0;
    Vec3 scale{};   ///< At the start; the height is mostly 0.
    Vec3 scaleTo{}; ///< Reached by `grows`.
    Easing grows = ease_quick_rise;
    int segments = 0; ///< 0 takes 3 or 4 by a random bit.
    int rings = 2;
    int bottomAlpha = -240;     ///< The top ring is opaque; below 0 clears the mesh half way down.
    bool drifts = true;         ///< The frost of its texture creeps a little.
    std::optional<Vec3> axis{}; ///< It grows along this, else straight up.
    std::optional<Vec3> landsAt{};
    float rotation = 0;
    Vec4 uv{0, 0, 2, 3};
    int breakSize = 0; ///< How far its sparkles fly; 0 throws none.
    IceBreak breaks = IceBreak::crush;
};

/// A crystal in the picture "ice_00". Null, and nothing left behind, when its mesh could not be
/// built.
CEffectModel* fx_ice_crystal_model(const IceCrystalArgs& args);

/// What a crystal does when its life is over; `breakSize` as in `IceCrystalArgs`.
void fx_crystal_shatter(CEffectModel& crystal, int breakSize);
void shatter_ice_spike(CEffectModel& crystal, int breakSize);

/// Two swirls of dust at the foot of ice, one wide and one narrow, of `size`.
void fx_frost_dust(const Vec3& position, D3DCOLOR color, float size, double life, double delay = 0);

/// The blue glow at the foot of a crystal, of half-extent `size`.
Particle fx_ice_glow(const Vec3& position, float size, double life);
/// A purple or blue sparkle on a crystal: `second` picks the blue one.
Particle fx_ice_sparkle(const Vec3& position, float size, double life, bool second);

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

// Knife techniques built of a few pieces: a flat swirl that bursts ahead of the thrower, quick
// knife hits in a row or on a ring, a rising blow among sparks and flames, and flung stones.

namespace efEffect {

/// The burst of a knife swirl, in its first update; it ends there.
class CKnifeSkill04 : public Recipe<BurstArgs> {
public:
    CKnifeSkill04(const Vec3& position, float size, double delay)
        : Recipe({.position = position, .size = size}, {.startTime = -delay})
    {
    }

    bool Update(double dt) override;
};

/// A swirl that circles and spins on the spot, and a burst 0.15 seconds later, `0.8 size` ahead
/// along the facing `angle`.
void fx_knife_skill04(const Vec3& position, float size, float angle);

/// Knife hits on the point at `interval`, the streaks on alternating diagonals. A count of 0 or
/// less stands for 2, an interval of 0 or less for 0.2.
void fx_knife_flurry(const Vec3& position, int count, float size, double interval);

struct KnifeVolleyArgs {
    Vec3 position{};
    int count = 16; ///< Nothing when 0 or less.
    float size = 1;
    bool withRing = false;
    D3DCOLOR color = 0xA06464C8; ///< Of the flashes; the knives take three quarters of its alpha.
    double interval = 0.03;
};
/// Knife hits at random points of a circle around the point.
void fx_knife_volley(const KnifeVolleyArgs& args);
void fx_knife_volley_default(const Vec3& position, float size);
/// A count of 0 or less stands for 6, an interval of 0 or less for 0.06.
void fx_knife_volley_slow(const Vec3& position, int count, float size, double interval);
/// A count of 0 or less stands for 16, an interval of 0 or less for 0.03.
void fx_knife_volley_fast(const Vec3& position, int count, float size, double interval);

/// A red rotating blow among rising sparks and flames.
void fx_rising_blow(const Vec3& position, float size);
/// Stones flung along the facing from a ring across it, and a thrust hit.
void fx_stone_thrust(const Vec3& position, float size, float angle);

} // namespace efEffect

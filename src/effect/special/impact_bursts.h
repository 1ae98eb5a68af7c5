#pragma once

#include "effect/kit/kit.h"

// Two kinds of blow: the fatal hit, a bright strike on one point that ends in a cross flashed three
// times; and the impact burst, a flame tongue that shoots up from the ground with a disc, sparks
// and a ring, which rows, rings and diamonds of blows are laid out with.

namespace efEffect {

struct FatalCrossArgs {
    Vec3 position{};
    float length = 1; ///< Half of what each bar of the cross reaches.
    D3DCOLOR color = 0x78C83232;
    float angle = -0.1f; ///< How the cross is turned, in radians.
    float widthScale = 1;
};

/// A thin X flashed three times, 0.04 seconds apart; it ends with the third.
class CFatalHit : public Recipe<FatalCrossArgs> {
public:
    static constexpr int flashes = 3;

    explicit CFatalHit(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

    int flashCount = 0;
};

/// Glows, flashes and a spray of streaks on the point, then the cross.
void fx_fatal_hit(const Vec3& position, D3DCOLOR color, float size, D3DCOLOR streakColor);

struct ImpactBurstArgs {
    Vec3 position{};
    bool depthTest = false;
    float height = 6; ///< Of the flame tongue.
    float width = 3;
    bool red = false;
    double life = 0.3;
    /// Given to every piece: a negative one delays them, a positive one starts them that far into
    /// their lives.
    double startTime = 0;
};
/// A flame tongue that shoots up from the point and narrows, a disc, eight sparks thrown up under
/// gravity and a ring.
void fx_impact_burst(const ImpactBurstArgs& args);

/// Bursts on the ground in a diamond whose points stand half a size apart, `n` - 1 cells from the
/// centre to a tip; the rows along z open one after another, 0.02 seconds apart, the first of them
/// 0.02 (`n` - 1) seconds ahead of `delay`. None for an `n` below 1.
void fx_impact_grid(const Vec3& point, int n, float size, double delay);
/// A diamond of 13 bursts with a rotating hit over it.
void fx_impact_grid_hit(const Vec3& point, float size);

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

// A rain of black, slanting streaks over a wide circle, each landing in a small dark splash.

namespace efEffect {

struct CurseRainArgs {
    Vec3 position{};
    float size = 1; ///< Of every drop.
};

/// 350 drops a second over a disc of radius 22, until 700 have fallen.
class CCurseRain : public Recipe<CurseRainArgs> {
public:
    static constexpr int drop_count = 700;

    explicit CCurseRain(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

    int emitted() const { return emitted_; }

private:
    int emitted_ = 0;
};

struct CurseDropArgs {
    Vec3 point{};    ///< Where it lands.
    float height = 30;
    float size = 1;
    float slant = 0; ///< The angle of its fall above the x axis.
    double life = 0.75;
    double delay = 0;
};
/// A streak that falls onto the point, and its splash of swirls, droplets and short columns.
void fx_curse_drop(const CurseDropArgs& args);

/// The rain, with all its sounds queued at once.
CCurseRain& fx_curse_rain(const Vec3& position, float size);

} // namespace efEffect

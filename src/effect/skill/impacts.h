#pragma once

#include "effect/kit/kit.h"

// Impacts: rings that open on the ground, a heavy downward blow, a blow driven along a
// direction, and the hits that end in them.

namespace efEffect {

struct WaveImpactArgs {
    Vec3 position{};
    float size = 1;
};

/// Two tinted ground rings, 0.1 seconds apart. The first opens at once.
class CWaveImpact : public Recipe<WaveImpactArgs> {
public:
    explicit CWaveImpact(const Args& args);

    bool Update(double dt) override;

    double ringLife = 0.4;
    double ringInterval = 0.1;
    D3DCOLOR colorA = 0x4B6464C8;
    D3DCOLOR colorB = 0x5AC86432;
    /// The count starts at 1, so a wave impact shows two rings.
    int ringCount = 3;
    int ringsMade = 1;

private:
    void Ring();
};

struct DownHitArgs {
    Vec3 position{};
    float size = 1;
};

/// A wide ground ring, an explosion and debris; a large one sprays spark shots for a while.
class CDownHitEx : public Recipe<DownHitArgs> {
public:
    /// From this size on the blow sprays, and sounds heavier.
    static constexpr float large = 2.5f;

    explicit CDownHitEx(const Args& args);

    bool Update(double dt) override;
};

struct DirImpactArgs {
    Vec3 position{};
    Vec3 direction{0, 0, 1}; ///< Used as it is given.
    float length = 15;       ///< Of everything it draws.
};

/// A long cone thrown forward, four rings that stretch into spikes along the direction and eight
/// cones that close in behind.
class CDirImpact : public Recipe<DirImpactArgs> {
public:
    static constexpr int rings = 4;
    static constexpr int cones = 8;

    explicit CDirImpact(const Args& args);

    bool Update(double dt) override;

    int conesEmitted = 0;
    int ringsEmitted = 0;

private:
    /// False when its model has no mesh: the blow ends there.
    bool Ring();
    bool Cone();
};

/// Twenty-four hits on three circles about the point, one circle after another, a hit in the
/// middle and a down hit. A size of 0 stands for 6.
void fx_barrage_hit(const Vec3& position, float size);
/// Flashes, rings, a spray and motes, with three sounds.
void fx_burst_hit(const Vec3& position, float size);

} // namespace efEffect

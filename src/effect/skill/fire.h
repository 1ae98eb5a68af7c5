#pragma once

#include "effect/kit/kit.h"

// Fire of skills and items: a spot that burns for a moment, the burst of a fire bottle, and a
// flame that travels.

namespace efEffect {

struct FireArgs {
    Vec3 position{};
    float flameSize = 1;
    float ringSize = 1; ///< 0 or less: no rings.
    float sparkSize = 0.5f;
    float sparkSpeed = 1;
    int sparkCount = 13;
    D3DCOLOR flameColor = 0xA06464C8;
    D3DCOLOR sparkColor = 0xC83232C8;
    bool lowLayer = false;     ///< Flames and rings on the layer drawn blended and added.
    double sparkInterval = 0.035; ///< 0: no sparks.
    double sparkLife = 1.4;
};

/// How a burning spot and a fire bottle differ.
struct FireStyle {
    bool depthTest;
    double ringInterval;
    int ringCount;
    double lasts;
};

/// A burning spot: tongues of flame for half a second, sparks that hop away over the ground, and
/// two glowing rings with a short cylinder of flame.
class CFire : public Recipe<FireArgs> {
public:
    static constexpr FireStyle spot{.depthTest = true, .ringInterval = 0.1, .ringCount = 2,
                                    .lasts = 0.5};

    explicit CFire(const Args& args) : CFire(args, spot) {}

    bool Update(double dt) override;

    int sparksEmitted() const { return sparksEmitted_; }
    int ringsEmitted() const { return ringsEmitted_; }

protected:
    CFire(const Args& args, const FireStyle& style);

private:
    void spark();
    void ring(int layer);

    FireStyle style_;
    int ringsEmitted_ = 0;
    int sparksEmitted_ = 0;
};

/// The burst of a fire bottle: a burning spot seen through everything, with three rings, that
/// lasts 0.8 seconds. `lowLayer` is ignored.
class CMolotov : public CFire {
public:
    static constexpr FireStyle bottle{.depthTest = false, .ringInterval = 0.18, .ringCount = 3,
                                      .lasts = 0.8};

    explicit CMolotov(const Args& args);
};

/// The bottle bursts of three strengths, with their sounds.
CMolotov& fx_molotov_small(const Vec3& position, float strength);
CMolotov& fx_molotov_medium(const Vec3& position, float strength);
CMolotov& fx_molotov_large(const Vec3& position, float strength);
/// The rings that open before the strongest burst, the outer ones of `color`.
void fx_molotov_rings(const Vec3& position, float strength, D3DCOLOR color = 0x64C85032);

struct MoveFireArgs {
    Vec3 from{};
    Vec3 to{};
    D3DCOLOR color = 0xA0C85032;
    double duration = 1; ///< 0 or less: it is there at once.
    float size = 1;
};

/// A flame with after-images that flies from one point to another, trailing smoke.
class CMoveFire : public Recipe<MoveFireArgs> {
public:
    explicit CMoveFire(const Args& args);

    bool Update(double dt) override;
};

} // namespace efEffect

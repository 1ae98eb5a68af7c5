#pragma once

#include "effect/kit/kit.h"

#include <limits>

namespace efEffect {

struct ExplodeArgs {
    Vec3 centre{};
    /// The largest float fills a disc of `startRadius` instead of opening a ring.
    float endRadius = 1;
    bool sphere = false; ///< Else the flames lie level.
    D3DCOLOR color = 0x8CC85032;
    std::uint32_t classes = effect_class::ordinary; ///< Of the flames' update and draw.
    bool depthTest = false;
    double duration = 0.5;
    float size = 1;
    float startRadius = 0;
};

inline constexpr float filled_disc = std::numeric_limits<float>::max();

/// Flames on a ring, or a shell, that opens from `startRadius` to `endRadius`.
class CExplode : public Recipe<ExplodeArgs> {
public:
    explicit CExplode(const Args& args);

    bool Update(double dt) override;

    int spawned = 0;

private:
    void Flame(const Vec3& at);
    Vec3 Heading() const;

    double interval_;
};

struct ExplosionArgs {
    Vec3 centre{};
    D3DCOLOR color = 0xC8C85032;
    float size = 4;
};
/// Two rings on the ground, two rings of smoke and the flames, with their bangs.
void spawn_explosion(const ExplosionArgs& args);

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

// A cutting strike that lands with a bright tear: a ground ring, puffs of explosion, spark
// streaks and hit streaks, then glyph flashes; and the larger burst of the same family.

namespace efEffect {

struct ShearHitArgs {
    Vec3 position{};
    Vec3 up{0, 1, 0};
    float size = 1; ///< Of the glyph flashes and the spray.
};

/// Puts up its glyph flashes and a spray in its first update, and ends there.
class CShearHit : public Recipe<ShearHitArgs> {
public:
    explicit CShearHit(const Args& args);

    bool Update(double dt) override;
};

/// The whole shear hit, its explosions of `explosion` and its hit streaks of `streak`.
void fx_shear_hit(const Vec3& position, float size, D3DCOLOR explosion, D3DCOLOR streak);
/// Converging sparks, a ball of small explosions, opening rings and a long row of sounds.
void fx_shear_burst(const Vec3& position, bool large, float size);

/// Two dozen spark streaks that fly out of `position`, each up to 0.2 seconds late: white for a
/// colour of 0, else of the colour's RGB.
void fx_spark_burst(const Vec3& position, D3DCOLOR color, float size);

} // namespace efEffect

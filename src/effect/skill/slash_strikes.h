#pragma once

#include "effect/kit/kit.h"

// Weapon-skill hits around one long thin slash that flashes across the target three times.

namespace efEffect {

/// Three lines, 0.04 seconds apart, that stretch out while they thin to nothing.
class CMorevaSkill1 : public Recipe<SlashLineArgs> {
public:
    static constexpr int lines = 3;

    explicit CMorevaSkill1(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

    int emitted = 0;
};

/// A light slash across a blue hit.
void fx_slash_hit(const Vec3& position, float rotation);

/// Sparks, rings and streaks, a cloud of motes and the slash; `variant` gives them the colours of
/// gold and the heavy hit instead of the rings and streaks.
void fx_skill_strike(const Vec3& position, bool variant, float size, float length,
                     float rotation);
/// A size of 0 stands for 6.
void fx_skill_strike_light(const Vec3& position, bool variant, float size);
/// With white streaks and glows before it, and a longer slash. A size of 0 stands for 12.
void fx_skill_strike_heavy(const Vec3& position, bool variant, float size);

/// Two flashes 0.05 seconds apart, that open to `size`.
void fx_hit1_flashes(const Vec3& position, float size, D3DCOLOR color = 0xA06464C8,
                     double delay = 0);

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

// Knife and dagger slashes: three thin streaks of light in a row across the target, with flashes,
// sparks, rings of spikes and ground rings around them.

namespace efEffect {

struct KnifeSkillArgs {
    Vec3 position{};
    D3DCOLOR color = 0xC86464C8;
    float rotation = 0;  ///< Of the streaks on the screen.
    float thickness = 1; ///< Of a streak as it starts, in twentieths of its half-length.
    float size = 1;      ///< Half the length of a streak.
};

/// Three streaks, 0.04 seconds apart, that lengthen while they thin to nothing.
class CKnifeSkill : public Recipe<KnifeSkillArgs> {
public:
    static constexpr int streak_count = 3;

    explicit CKnifeSkill(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

    /// Also those that their batch refused.
    int emitted() const { return emitted_; }

private:
    int emitted_ = 0;
};

/// The colour of a knife streak or flash: `color` with its alpha cut to `fifths` fifths, in
/// steps of five.
D3DCOLOR knife_tint(D3DCOLOR color, int fifths);

/// The pale rings that open under a slash.
void fx_slash_rings(const Vec3& position, float size);

/// Rings, two flashes, spikes and one knife streak.
void fx_knife_hit(const Vec3& position, D3DCOLOR color, float size);
void fx_knife_hit_blue(const Vec3& position, float size);

/// Sparks, rings, a ring of spikes, a cloud of motes and a knife streak of `knifeSize`.
void fx_knife_slash(const Vec3& position, D3DCOLOR color, float size, float knifeSize,
                    float rotation);
/// Ground rings and sounds around a slash.
void fx_knife_slash_burst(const Vec3& position, D3DCOLOR color, float size, float rotation);
/// A slash at a screen angle in degrees, mirrored when `mirror` is negative.
void fx_knife_slash_burst_angled(const Vec3& position, float size, float degrees, float mirror);
void fx_knife_slash_burst_gold(const Vec3& position, float size, float degrees, float mirror);
/// The rings, sounds, sparks and motes of a blue slash without its knife streak.
void fx_knife_burst(const Vec3& position, float size);
/// The burst of a slash without its knife streak, all after `delay`.
void fx_knife_ring_burst(const Vec3& position, float size, double delay);
/// Six rings over each other, with sprays, flashes and spikes, twice.
void fx_shockwave_burst(const Vec3& position, float size);
/// The rings of a shockwave with two slashes through them.
void fx_knife_shockwave(const Vec3& position, float size);

} // namespace efEffect

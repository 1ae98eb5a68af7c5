#pragma once

#include "effect/kit/kit.h"

// The bursts of strong skill blows: shock rings, wind streaks and sparks that run out along a
// line while a column of light rises, in one place, in a ring or in a row; and the small flash of
// a lighter skill blow.

namespace efEffect {

struct SkillHit10Args {
    Vec3 position{};
    Vec3 direction{0, 1, 0}; ///< Along which the rings, streaks and sparks run out.
    float width = 0.1f;      ///< Of the rings; the reach is twelve times it.
    bool withSounds = true;  ///< The five impact sounds, when the rings open.
};

/// A directed burst that lasts 0.35 seconds from its start, which a negative time delays.
class CSkillHit10 : public Recipe<SkillHit10Args> {
public:
    static constexpr double lasting = 0.35;

    explicit CSkillHit10(const Args& args);

    bool Update(double dt) override;

    const float length; ///< The reach and main size of the burst.

private:
    /// How far the burst had come at `moment`: 1 from its end on.
    static float progress(double moment);

    void ConeRings();
    /// False when its ring has no mesh: the burst ends there.
    bool ShockRing(float p);
    void Streak(float p);
    bool Column();
    void Sparks(float p);
};

/// Two pale ground flashes and a burst that starts after `delay`, as all the bursts below do.
CSkillHit10& fx_skill_hit10_burst(const Vec3& position, float size, double delay);
/// Six smaller bursts in a hexagon that follow a burst at its centre 0.3 seconds later.
void fx_skill_hit10_ring(const Vec3& position, float size);
/// A burst, and bursts that run out from it along x, one cell each 0.15 seconds, on both sides.
void fx_skill_hit10_line(const Vec3& position, float size);

struct SkillHit1Args {
    Vec3 position{};
    float size = 1; ///< From 2.5 on it adds a ground ring.
};

/// Two rings that face the viewer and turn apart, a flash, sparks and a star of five red streaks,
/// all put up in its first update, where it ends.
class CSkillHit1 : public Recipe<SkillHit1Args> {
public:
    static constexpr float large = 2.5f;

    explicit CSkillHit1(const Args& args);

    bool Update(double dt) override;

    const float length;
    const D3DCOLOR colour = 0xC8C83232;
    const D3DCOLOR sparkColour = 0x00C86432;
};

} // namespace efEffect

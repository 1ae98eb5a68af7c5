#pragma once

#include "effect/kit/kit.h"

// Sword techniques: a slash of three stretched columns in front of the swordsman with sparks
// along the blade, and a whirl that winds two streams of flame out around a point.

namespace efEffect {

struct SwordSkillArgs {
    Vec3 position{};            ///< Of the swordsman.
    float angle = 0;            ///< The facing: the blade lies along (sin, 0, cos).
    bool withLightning = false; ///< Bolts arc over the blade once, a tenth of a second in.
    float length = 1;           ///< From the swordsman to the middle of the slash; its scale.
    float height = 1;
};

/// Three columns with flat glows 0.1 seconds apart, then sparks flying out along the blade until
/// 0.6 seconds.
class CSwordSkill : public Recipe<SwordSkillArgs> {
public:
    static constexpr int group_count = 3;
    static constexpr double column_interval = 0.1;
    static constexpr double spark_interval = 0.02;
    static constexpr double lasts = 0.6;

    explicit CSwordSkill(const Args& args);

    bool Update(double dt) override;

    int emitted() const { return emitted_; }

private:
    Vec3 blade() const { return facing(angle); }
    Vec3 centre() const { return position + length * blade(); }
    void columns();
    void spark();
    void lightning();

    int emitted_ = 0;
};

struct SwordWhirlArgs {
    Vec3 position{};
    float size = 1;
};

/// Two opposite streams of flame that wind twice around the point in a second while they move
/// out from half the size to all of it.
class CSwordSkill05 : public Recipe<SwordWhirlArgs> {
public:
    static constexpr double duration = 1.0;
    static constexpr float turns = 2;
    static constexpr double interval = 0.01 / turns;

    explicit CSwordSkill05(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

    /// Pairs of flames so far.
    int emitted() const { return emitted_; }

private:
    int emitted_ = 0;
};

/// Ground rings, a rotating attack and the whirl of flame, with six tinted rings.
void fx_sword_skill05(const Vec3& position, float size);
/// The same in blue, with a ball of thunder and thirty cracks of lightning for the flames.
void fx_sword_skill05_thunder(const Vec3& position, float size);
/// A skill hit burst with two rings of smoke about it.
void fx_skill_hit10_smoke(const Vec3& position, float size);

} // namespace efEffect

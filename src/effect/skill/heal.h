#pragma once

#include "effect/kit/kit.h"

// Heals climb around their target in a spiral; blessings keep sparks flying up around it.

namespace efEffect {

struct HealArgs {
    Vec3 position{};
    D3DCOLOR color = 0xC828C828;
    int repeats = 0;        ///< Rounds of glows after the fountain.
    bool crossMode = false; ///< Crosses in place of balls, and a fountain of them at the end.
    float size = 1;         ///< Of the spiral's height and width.
    float scale = 1;        ///< Of its particles.
};

/// A spiral that climbs around the target; with crosses, a fountain and glows follow.
class CHeal : public Recipe<HealArgs> {
public:
    explicit CHeal(const Args& args);

    void SetPosition(const D3DXVECTOR3& at) override { position = at; }
    /// 0 ends it.
    void SetAlpha(int value) override { stopped_ = value == 0; }
    bool Update(double dt) override;

private:
    void Spiral(double dt) const;
    void Fountain() const;
    bool Glows(double dt);

    int phase_ = 0;
    int repeatsDone_ = 0;
    bool stopped_ = false;
};

struct SimpleHealArgs {
    Vec3 position{};
    float scale = 1;
};

/// Crosses that fall around the target, with two rounds of glows. Its requester runs it.
class CSimpleHeal : public Recipe<SimpleHealArgs> {
public:
    explicit CSimpleHeal(const Args& args);

    void SetPosition(const D3DXVECTOR3& at) override { position = at; }
    void SetAlpha(int value) override { stopped_ = value == 0; }
    bool Update(double dt) override;

private:
    static constexpr D3DCOLOR color_ = 0x5050F0;
    static constexpr int alpha_ = 0xC8;
    static constexpr int repeats_ = 2;

    int repeatsDone_ = 0;
    bool stopped_ = false;
};

struct EnchantArgs {
    Vec3 position{};
    D3DCOLOR color = 0x64000000; ///< Black takes the colours of the rainbow in turn.
    float size = 1;
};

/// Sparks that fly up around a blessed unit for as long as its requester keeps it.
class CEffectEnchant : public Recipe<EnchantArgs> {
public:
    explicit CEffectEnchant(const Args& args);

    void SetPosition(const D3DXVECTOR3& at) override { position = at; }
    bool Update(double dt) override;
};

struct EnchantSparkleArgs {
    Vec3 position{};
    D3DCOLOR color = 0x64000000; ///< Black takes the colours of the rainbow in turn.
    float radius = 1;
    float size = 1;
};

/// One spark that streaks up and outwards from a ring around the position.
void enchant_sparkle(const EnchantSparkleArgs& args);

/// The alpha, from 0 to 1, of a twinkling particle: a random share of at least half of `alpha`.
float twinkle_alpha(int alpha);

} // namespace efEffect

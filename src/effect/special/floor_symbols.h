#pragma once

#include "effect/kit/kit.h"

// Glowing symbols on the floor that mark a spot for as long as they live: a square trap marker, a
// flower light and a turning yin-yang. Each keeps laying short-lived quads on the floor; none ends
// by itself.

namespace efEffect {

/// A symbol that its holder may move, resize, hide and stop. It is registered.
class FloorSymbol : public Timeline {
public:
    FloorSymbol(const Vec3& position, float size);

    void SetPosition(const D3DXVECTOR3& position) override { position_ = position; }
    void SetScale(float size) override { size_ = size; }
    /// 0 ends it at its next update; any other value, before that, lets it go on.
    void SetAlpha(int value) override { stopped_ = value == 0; }
    /// Hidden, it makes nothing, and makes up nothing afterwards.
    void SetEnable(bool shown) override { shown_ = shown; }

protected:
    Vec3 position_;
    float size_;
    bool shown_ = true;
    bool stopped_ = false;
};

/// A square marker: a shadow, an inner square and a spreading outline. The colour's alpha scales
/// all three, and its red, green and blue tint the last two.
class CSquareTrap : public FloorSymbol {
public:
    CSquareTrap(const Vec3& position, D3DCOLOR colour, float size);

    bool Update(double dt) override;

private:
    D3DCOLOR colour_;
};

/// A pale yellow glow with widening rings, streaks that leave its rim and sparkles that rise.
class CFlowerLight : public FloorSymbol {
public:
    using FloorSymbol::FloorSymbol;

    bool Update(double dt) override;
};

/// A yin-yang that turns slowly, built up of faint copies, with rings, streaks and sparkles that
/// are dark and light by turns. It has no stop of its own.
class CYinyang : public Timeline {
public:
    CYinyang(const Vec3& position, float size);

    bool Update(double dt) override;

private:
    Vec3 position_;
    float size_;
    bool ringPhase_ = false;
    bool streakPhase_ = false;
    bool sparkPhase_ = false;
};

} // namespace efEffect

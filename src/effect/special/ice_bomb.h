#pragma once

#include "effect/special/fire_bomb.h"

// The frozen twin of the fire bomb: its charge bursts into small blue fires, and crystals of ice
// shoot out of the ground around the target one after another.

namespace efEffect {

/// Three dark blue rings that slide onto the target from three sides while they turn violet.
class CDovanneBomb : public BombCharge {
public:
    CDovanneBomb(const Vec3& position, float size, double fuse);

private:
    void burst() override;
};

/// A small fire that throws embers of its colour for `duration`.
class CDovanneBombFire : public Timeline {
public:
    CDovanneBombFire(double duration, const Vec3& position, float size, D3DCOLOR color);

    bool Update(double dt) override;

private:
    double duration_;
    Vec3 position_;
    float size_;
    D3DCOLOR color_;
};

/// One crystal that shoots out along `direction` in the first update past a hundredth of a
/// second, with dust, glows and heal glows, and stands until `duration`. The one with
/// `endSounds` plays the shatter.
class CCrushIce : public Timeline {
public:
    CCrushIce(double duration, const Vec3& position, const Vec3& direction, float size,
              bool endSounds);

    bool Update(double dt) override;

    bool burst() const { return burst_; }

private:
    void make_crystal() const;

    double duration_;
    Vec3 position_;
    Vec3 direction_;
    float size_;
    bool burst_ = false;
    bool endSounds_;
};

} // namespace efEffect

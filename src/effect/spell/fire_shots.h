#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// Flying fire: shots that go straight or in an arc, balls that fall to the ground, and one that
// spirals outwards. Each trails smoke, and none registers itself: whoever asked for it does.

namespace efEffect {

/// A flame in flight: an unseen carrier whose path the smoke follows, and whose rectangle is the
/// area it reaches.
class FireMissile : public Timeline {
public:
    void CollectRects(std::vector<RECTF>& rects) const override;

    /// Where it is now; nowhere once it has landed.
    const Carrier& carrier() const { return carrier_; }

protected:
    FireMissile(double startTime, D3DCOLOR color, float size, int group = layer::added);

    /// Moves the carrier on and puffs smoke behind it. False when its flight is over.
    bool fly(double dt, bool smokeOnTop);

    Carrier carrier_;
    D3DCOLOR color_;
    float size_;
};

struct FireShootArgs {
    Vec3 start{};
    D3DCOLOR color = 0xC8C85032;
    float speed = 0;     ///< 0 is 20 a second.
    double life = 0;     ///< 0 is a second.
    float arcHeight = 0; ///< Above 0 it flies in an arc and lands on the ground.
    double startTime = 0;
    float facing = 1; ///< 1 flies along +x, -1 along -x.
    float size = 1;
};

/// A fire shot, straight or in an arc.
class CFireShoot : public FireMissile {
public:
    explicit CFireShoot(const FireShootArgs& args);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

    double life() const { return life_; }
    const Vec3& end() const { return end_; }

private:
    double life_;
    Vec3 end_;
};

/// A fire ball that flies 20 a second until it reaches the ground, or for a second.
class CFireBall : public FireMissile {
public:
    /// The direction is (x, y) in the x-y plane.
    CFireBall(const Vec3& start, D3DCOLOR color, float directionY, double startTime,
              float directionX, float size);

    bool Update(double dt) override;

    double life() const { return life_; }
    const Vec3& end() const { return end_; }

protected:
    /// For a ball whose path is set after the base is made.
    CFireBall(double startTime, D3DCOLOR color, float size, int group = layer::added);
    /// Dresses the carrier and its trail, and plays the sounds.
    void launch(const Vec3& start);

    double life_ = 1;
    Vec3 end_{};
};

/// A fire ball whose direction is an angle: -p half turns, mirrored for a negative facing.
class CFireBreath2 : public CFireBall {
public:
    CFireBreath2(const Vec3& start, D3DCOLOR color, float p, double startTime, float facing,
                 float size);
};

/// A fire ball that turns once about its centre in the x-y plane, moving out to 5 sizes, for three
/// seconds. It starts at the angle of `turn` whole turns, and turns the other way for a negative
/// one.
class CRotateFireBall : public FireMissile {
public:
    CRotateFireBall(const Vec3& centre, float unused, float turn, double startTime, float size);

    bool Update(double dt) override;
};

/// Eight puffs fanning out of the muzzle, then the shot: p1 is its speed, p2 its life, or with
/// `arc` ten times its life and its height.
CFireShoot& make_fire_shoot(const EffectRequest& request, D3DCOLOR color, bool arc);
/// A flash at the muzzle, then a straight shot.
CFireShoot& make_fire_shoot_flash(const EffectRequest& request);

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

class CEffectBeam;

// A firework in three stages: the charge that closes on its target and bursts, the fires it
// scatters, and the meteors they launch.

namespace efEffect {

/// What a charge does at its fixed moments: at a fifth of its fuse a ring flares, and at three
/// tenths it bursts and ends. Each bomb lays its own charge and makes its own burst.
class BombCharge : public Timeline {
public:
    bool Update(double dt) override;

protected:
    /// The turn of a charge ring over its life.
    static constexpr float ring_turn = 0.2199115f;

    BombCharge(const Vec3& position, float size, double fuse, D3DCOLOR flashColor);

    virtual void burst() = 0;

    Vec3 position_;
    float size_;
    double fuse_;
    D3DCOLOR flashColor_;
};

/// The fire bomb: a dark green ring that closes on the target while it turns orange, and bursts
/// into 33 fires.
class CFessaBomb : public BombCharge {
public:
    CFessaBomb(const Vec3& position, float size, double fuse);

private:
    void burst() override;
};

/// A fire that throws embers for `duration` (unless it is the one that drops from the sky),
/// flashes half a second before, and then launches its meteor.
class CFessaBombFire : public Timeline {
public:
    CFessaBombFire(double duration, const Vec3& position, float size, bool dropFromSky, bool loud);

    bool Update(double dt) override;

private:
    double duration_;
    Vec3 position_;
    float size_;
    bool dropFromSky_;
    bool loud_;
};

/// A fireball on a glowing ribbon that goes up `height` and falls back on its spot, or drops out
/// of the sky for the second half of its flight, and lands in a blast of stones.
class CFessaBombMeteo : public Timeline {
public:
    static constexpr double trailLife = 0.6;

    CFessaBombMeteo(double duration, const Vec3& position, float size, float height,
                    bool dropFromSky, bool loud);

    bool Update(double dt) override;

    /// The ribbon, which is an effect of its own; none once the meteor has let go of it.
    const CEffectBeam* beam() const { return beam_; }

private:
    void land() const;

    double duration_;
    Vec3 position_;
    float size_;
    float height_;
    bool dropFromSky_;
    bool loud_;
    CEffectBeam* beam_ = nullptr;
};

/// An ember that shoots out of the fire, is drawn back and rises.
Particle fx_rising_ember(const Vec3& position, D3DCOLOR color, float size, double life,
                         double startTime);
/// A streak that flies out and up from a point beside `centre`.
Particle fx_meteor_streak(const Vec3& centre, float size, double lifeScale);

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

// A whirling column of flame, and the flames it is made of.

namespace efEffect {

/// Rings that flash open at its foot, swirls of wind that climb a turning centre, tongues of
/// flame from the ground and six bursts that throw embers, orange or blue.
class CFireStorm : public Timeline {
public:
    CFireStorm(const Vec3& position, bool blue, float size);

    bool Update(double dt) override;

    int spiralCount() const { return spiralCount_; }
    int burstsEmitted() const { return burstsEmitted_; }

private:
    void spiralStep();

    Vec3 position_;
    float size_;
    int spiralsEmitted = 0;
    int spiralCount_;
    int burstsEmitted_ = 0;
    bool blue_;
    bool opened_ = false;
};

/// A puff of flame that rises by `rise` and stretches into a tall tongue.
Particle fx_fire_plume(const Vec3& point, D3DCOLOR color, float size, float rise, double life,
                       float stretch);
/// A tongue of `fx_fire_plume` from a random spot of the ring about `centre`: the tongue's width
/// and the ring's radius are drawn together, the radius up to half of `span`.
Particle fx_fire_tongue_around(const Vec3& centre, float span, D3DCOLOR color, float rise,
                               float stretch);
/// A column of flame `width` wide that shoots up `height` while it narrows, and eight embers
/// thrown up to fall back.
void fx_fire_burst_up(const Vec3& point, bool blue, float width, float height, double life);

} // namespace efEffect

#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"
#include "effect/mesh_holder.h"
#include "effect/spell/fire_shots.h"

// Rain of fire and falling stones.

namespace efEffect {

/// One stone model that rises, or falls for a negative travel, faster and faster while it turns.
/// Without its model it ends at once.
class CCatasStone : public Timeline {
public:
    CCatasStone(std::u16string_view model, const Vec3& scale, const Vec3& position, float travel,
                float spin, double life);

    bool Update(double dt) override;

    const EffectMeshHolder& model() const { return model_; }
    const Vec3& position() const { return now_; }
    float angle() const { return angle_; }

private:
    void place() const;

    EffectMeshHolder model_;
    double life_;
    Vec3 start_;
    Vec3 now_;
    Vec3 scale_;
    float travel_;
    float startAngle_;
    float angle_;
    float spin_;
};

/// A shot of fire that falls from `distance` away along `angle` (0 is straight above) onto its
/// landing point within its life.
class CSpFire : public CFireBall {
public:
    CSpFire(const Vec3& landing, float size, float angle, double life, float distance);

    void CollectRects(std::vector<RECTF>&) const override {}
};

/// For a second and a half shots of fire rain down along a strip through the centre; from 0.8 s
/// to 2 s they burst on the ground around it, light and heavy in turn.
class CSpecialFire : public Timeline {
public:
    static constexpr double lasts = 3.2;

    CSpecialFire(const Vec3& centre, float angle);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override { carrier_.collect(rects); }

    int impactsMade() const { return impactsMade_; }

private:
    void impact();

    Carrier carrier_;
    Vec3 centre_;
    float angle_;
    int impactsMade_ = 0;
};

/// The fire rain below the point the camera looks at, from the upper left.
CSpecialFire& make_special_fire(const EffectRequest& request);

} // namespace efEffect

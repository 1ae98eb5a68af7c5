#pragma once

#include "effect/effect_camera.h"
#include "effect/kit/kit.h"
#include "effect/mesh_holder.h"

// A berg of ice that rises out of the ground, gathers frost at its peak and bursts.

namespace efEffect {

/// The berg model, wrapped in frost: a burst at its foot, sparkles that climb it, a charge at its
/// peak, flashes of frost, and shards that fly out in a dome towards the viewer. Without its model
/// it ends at once.
class CIceberg : public Timeline {
public:
    static constexpr double lasts = 6.8;

    CIceberg(const Vec3& position, const Vec3& scale, float size);
    ~CIceberg() override;

    bool Update(double dt) override;

    const EffectMeshHolder& model() const { return model_; }

private:
    bool passes(double dt, double moment) const { return crossed(dt, moment); }

    void break_out() const;
    void climb(double dt) const;
    void charge() const;
    void frost_flashes(double dt) const;
    void shatter() const;
    void rising_frost(double dt) const;

    EffectCameraHold cameraHold_;
    EffectMeshHolder model_;
    Vec3 position_;
    float size_;
    float spread_;
    float height_;
};

/// How far the frost that rises after the burst has spread, from 0 to 1, for an emission at
/// `time`; never below 0, for the emissions a long frame computes from before the burst.
float iceberg_frost_spread(double time);

} // namespace efEffect

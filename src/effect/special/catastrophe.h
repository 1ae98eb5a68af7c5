#pragma once

#include "effect/effect_camera.h"
#include "effect/kit/kit.h"

// The ground erupts.

namespace efEffect {

/// For four seconds rock slabs burst up out of the earth over a wide disc, while lava bursts and
/// explosions go off among them until the sixth; it holds the effect camera while it lasts and
/// lightens the field again when it goes.
class CCatastrophe : public Timeline {
public:
    static constexpr double lasts = 7.5;

    CCatastrophe(const Vec3& position, float size);
    ~CCatastrophe() override;

    bool Update(double dt) override;

    int burstCount() const { return burstCount_; }

private:
    void stone() const;
    void burst();

    EffectCameraHold cameraHold_;
    Vec3 position_;
    float size_;
    int burstCount_ = 0;
};

} // namespace efEffect

#pragma once

#include "effect/effect_camera.h"
#include "effect/kit/kit.h"
#include "effect/mesh_holder.h"

// A tornado that tears rocks out of the ground.

namespace efEffect {

/// The tornado model fades in from the top down, shoots lightning down its body, throws up rock
/// slabs around it and fades out from the bottom up; it darkens the field and holds the effect
/// camera meanwhile. Without its model it ends at its first update.
class CTempest : public Timeline {
public:
    CTempest(const Vec3& position, float size);
    ~CTempest() override;

    bool Update(double dt) override;

    const EffectMeshHolder& model() const { return model_; }
    float radius() const { return radius_; }
    float height() const { return height_; }

private:
    void bolts() const;
    void stone() const;

    EffectMeshHolder model_;
    EffectCameraHold cameraHold_;
    Vec3 position_;
    float size_;
    float radius_ = 0;
    float height_ = 0;
};

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"
#include "effect/mesh_holder.h"

// A heavy model that drops out of the sky onto its target.

namespace efEffect {

/// Falls from 25 above its point for half a second, squashes there with smoke and two rings, and
/// fades out for half a second more. Without its model it ends at once.
class CTarkStrike : public Timeline {
public:
    CTarkStrike(const Vec3& position, float angle, float size);
    ~CTarkStrike() override;

    bool Update(double dt) override;

    const EffectMeshHolder& model() const { return model_; }

private:
    void impact() const;

    EffectMeshHolder model_;
    double fallTime_ = 0.5;
    double squashTime_ = 0.5;
    double fadeTime_ = 0.5;
    float modelScale_;
    float size_;
    Vec3 position_;
    float dropHeight_ = 25;
    float yaw_;
};

} // namespace efEffect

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
    double fallTime = 0.5;
    double squashTime = 0.5;
    double fadeTime = 0.5;
    float modelScale;
    float size; ///< Of the smoke and the rings.
    Vec3 position; ///< Where it lands.
    float dropHeight = 25;
    float yaw; ///< Its turn about the vertical.
};

} // namespace efEffect

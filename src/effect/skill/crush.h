#pragma once

#include "effect/kit/kit.h"

#include <memory>

class D3DObject;

// A rock that bursts up out of the ground, breaks apart and fades.

namespace efEffect {

/// The rock draws itself: it poses its model, which every rock shares, just before each draw, and
/// throws out its debris there. Rings and flame cylinders open around it from the start. Without
/// its model it ends at its first update.
class CCrush : public Timeline {
public:
    CCrush(const Vec3& position, const Vec3& size);
    ~CCrush() override;

    bool Update(double dt) override;
    bool Draw() override;

    /// Takes the model, shared under the name "crush_break"; none when it cannot be made.
    void attach_model();
    bool has_model() const { return model_ != nullptr; }
    bool landed() const { return landed_; }
    bool broken() const { return broken_; }
    int sounds = 1; ///< The impact and break sounds play only while it is not 0.

private:
    void debris(int count, bool atLanding) const;

    double breakClock_ = 0;
    double riseTime_ = 0.15;
    Vec3 position_;
    Vec3 size_;
    float yaw_;
    float startDepth_;
    bool landed_ = false;
    bool broken_ = false;
    std::shared_ptr<D3DObject> model_;
};

/// A rock whose size follows `k`, standing at `point` and sunk by `k`: what every pattern of rocks
/// raises.
CCrush& raise_crush(const Vec3& point, float k);

/// Five rocks in a cross with flame tongues under them, all after `delay`.
void fx_crush_cross(const Vec3& point, float size, double delay);
/// Thirteen rocks in a diamond, smaller from the centre out.
void fx_crush_diamond(const Vec3& point, float size);
/// Twenty-five rocks in a wider diamond.
void fx_crush_diamond_large(const Vec3& point, float size);

} // namespace efEffect

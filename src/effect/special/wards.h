#pragma once

#include "effect/kit/kit.h"
#include "effect/special/spot_marker.h"

// Markers that stand on a spot of the field for as long as their holder keeps them.

namespace efEffect {

/// A shimmering cage of sparkle rings stacked over a spot. It is not registered: the requester
/// registers, moves and deletes it. It never ends by itself.
class CEncount : public Timeline {
public:
    CEncount(const Vec3& position, float size);

    void SetPosition(const D3DXVECTOR3& position) override { position_ = position; }
    void SetScale(float size) override { size_ = size; }
    /// Kept, and not looked at: the cage shimmers on whatever it is.
    void SetAlpha(int alpha) override { alpha_ = alpha; }
    bool Update(double dt) override;

    int alpha() const { return alpha_; }

private:
    Vec3 position_;
    float size_;
    int alpha_ = 255;
};

/// A ward sign that swells and fades over a spot every 0.3 seconds. It is not registered, and it
/// never ends by itself; an alpha of 0 stops its pulses until another is set.
class CMagicBarrier : public SpotMarker {
public:
    CMagicBarrier(const Vec3& position, float size);

    bool Update(double dt) override;

    /// One pulse, already `age` seconds old.
    void pulse(double age) const;
};

/// A barrier that shows at once as if it had been pulsing for a long while.
CMagicBarrier& make_magic_barrier(const Vec3& position, float size);

} // namespace efEffect

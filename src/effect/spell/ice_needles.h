#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// Spikes of ice that shoot out of the ground in groups, and the wall that is built of them.

namespace efEffect {

/// Groups of five spikes, one group every 0.18 seconds, each larger and further along the tilt
/// than the one before; every spike shatters 0.8 seconds after it rose.
class CIceNeedle : public Timeline {
public:
    static constexpr double part_life = 0.8;
    static constexpr double interval = 0.18;

    /// `tilt` leans the groups and moves each one on along x; 0 stands them on one spot.
    CIceNeedle(const Vec3& position, int groups, bool registerNow, double startTime, float tilt,
               float size);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override { regions_.collect(rects); }

    int groupsMade() const { return groupsMade_; }

private:
    void make_group(int e);
    void make_spikes(const Vec3& at, float u, double age) const;

    Vec3 position_;
    float tilt_;
    Vec3 axis_;
    float size_;
    int groupsMade_ = 0;
    int groups_;
    Carriers regions_;
};

/// The area of a wall of ice, which hangs from its top and reaches the ground within half a second.
class CIceSpecial : public Timeline {
public:
    static constexpr double lasts = 1.2;

    CIceSpecial(const Vec3& top, float height, float width, double startTime);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override { regions_.collect(rects); }

private:
    Vec3 top_;
    float height_;
    float width_;
    bool made_ = false;
    Carriers regions_;
};

/// As many groups as the whole part of the first parameter says; a negative count turns them
/// against the facing. The caller registers it.
CIceNeedle& make_ice_needle(const EffectRequest& request);
/// Eighteen single groups in six rows, the top row first; the caller registers the wall's area.
CIceSpecial& make_ice_wall(const EffectRequest& request);

} // namespace efEffect

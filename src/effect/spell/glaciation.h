#pragma once

#include "effect/kit/kit.h"

// Ice grown from crystals: a dome of them out of one point, rows of them along a direction, and
// the small spawners that raise one, a cluster, a rain or a bloom of them.

namespace efEffect {

/// Twenty-five crystals that grow out of one point in fixed directions within a quarter of a
/// second, with frost dust, sparkles and glows, and that all shatter when the life ends.
class CGlaciation : public Timeline {
public:
    static constexpr int crystal_count = 25;

    CGlaciation(const Vec3& position, double life, double delay, float scale);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

    int crystalsMade() const { return crystalsMade_; }

private:
    void make_crystal();

    Carrier carrier_;
    double life_;
    Vec3 position_;
    float scale_;
    int crystalsMade_ = 0;
};

/// The directions in which the crystals of a glaciation grow: straight up first, then four rings
/// that lean ever further down to the level.
const std::array<Vec3, CGlaciation::crystal_count>& glaciation_directions();

/// Six rows of three clusters of crystals, one row every hundredth of a second, `spacing` apart
/// along `direction`; it ends as they shatter at 0.8 seconds.
class CIce : public Timeline {
public:
    CIce(const Vec3& position, const Vec3& direction, float spacing, float scale);

    bool Update(double dt) override;

private:
    void make_row(int row);

    Vec3 position_;
    Vec3 direction_;
    Vec3 side_;
    float scale_;
    float spacing_;
    int rowsMade_ = 0;
    int tiltsMade_ = 0;
};

/// Rows of ice along the facing `angle`.
CIce& fx_ice_line(const Vec3& position, float angle, float scale, float spacing);
/// One crystal that leans along `lean`.
void fx_ice_crystal(const Vec3& position, const Vec3& lean, float scale);
/// `count` crystals, at most nine, in a fixed layout: the centre, four diagonals, four axes.
void fx_ice_cluster(const Vec3& position, int count, float scale, bool loud);
/// Five crystals that drop from above and land around the point at half their lives.
void fx_ice_rain(const Vec3& position, float scale, bool loud);
/// Two thick crystals with sparkles.
void fx_ice_bloom(const Vec3& position, float scale);

} // namespace efEffect

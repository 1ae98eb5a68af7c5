#pragma once

#include "effect/kit/kit.h"

// The lifting of a bad status: crosses and balls of light that float up, spinning ever faster.

namespace efEffect {

struct CureBadStatusArgs {
    Vec3 position{}; ///< The feet.
    float scale = 1;
    D3DCOLOR color = 0x78FFFFFF; ///< Black, with no tint, is drawn over rather than added.
    float spread = 1;            ///< Above 1, the radius of a disc that takes three times as many.
};

/// Emits for 7/17 of a second, in a ball about the target or over a wide disc.
class CCureBadStatus : public Recipe<CureBadStatusArgs> {
public:
    static constexpr double lasts = 7.0 / 17;

    explicit CCureBadStatus(const Args& args);

    bool Update(double dt) override;

private:
    Vec3 Point() const;
    void Pair() const;

    /// Any red, green or blue in the colour adds the light; none draws it over.
    bool colourIsTinted_;
};

CCureBadStatus& fx_cure_status(const Vec3& position, float scale);
/// Sixty streaks that fall on a disc, then a wide cure 0.6 seconds later.
CCureBadStatus& fx_cure_status_shower(const Vec3& position, float scale);

} // namespace efEffect

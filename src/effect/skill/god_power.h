#pragma once

#include "effect/kit/kit.h"

// A charged strike along a direction: cones of white light gather at the point one after another,
// then the strike lands with a burst and a thrust, a stream of rainbow beams shoots out along the
// direction, and three cones snap shut on the point.

namespace efEffect {

struct GodPowerArgs {
    Vec3 position{};
    Vec3 direction{0, 1, 0}; ///< Made of length 1.
    int charges = 2;         ///< Cones that gather before the strike, 0.15 seconds apart.
    float size = 1;
};

class CGodPower : public Recipe<GodPowerArgs> {
public:
    static constexpr double charge_step = 0.15;
    static constexpr int beam_count = 24;
    static constexpr int cone_count = 3;

    explicit CGodPower(const Args& args);

    bool Update(double dt) override;

    /// When it strikes.
    double duration() const { return charge_step * charges; }
    int beamsEmitted() const { return beamsEmitted_; }
    int conesEmitted() const { return conesEmitted_; }

private:
    void land() const;
    void beam() const;
    void closingCone() const;

    bool landed_ = false;
    int beamsEmitted_ = 0;
    int conesEmitted_ = 0;
};

} // namespace efEffect

#pragma once

#include "effect/kit/kit.h"

// A thrust that drives a blast forward: a cone that shoots out, speed lines around the axis and
// pairs of widening cones that march out along it.

namespace efEffect {

struct SkillThrustArgs {
    Vec3 position{};
    Vec3 direction{0, 0, 1}; ///< Of length 1.
    float size = 1;
};

/// Ends when its tenth pair of cones is out, 0.2 seconds in.
class CNirelleSkill7 : public Recipe<SkillThrustArgs> {
public:
    static constexpr int cone_steps = 10;
    static constexpr double line_interval = 0.01;
    static constexpr double cone_interval = 0.02;

    explicit CNirelleSkill7(const Args& args);

    bool Update(double dt) override;

    int conesEmitted() const { return conesEmitted_; }

private:
    void speedLine();
    /// False when a cone's mesh could not be made.
    bool conePair();

    int conesEmitted_ = 0;
    D3DXMATRIX orientation_; ///< Takes the up axis onto `direction`.
};

/// Rings facing the thrust, sparks strewn along a corridor five sizes long (with flames every
/// eighth spark when asked) and the thrust itself. A size of 0 stands for 6.
void fx_skill7_thrust(const Vec3& position, bool flames, float angle, float size);

} // namespace efEffect

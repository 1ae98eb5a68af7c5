#pragma once

#include "effect/kit/kit.h"

// A spiralling galaxy of light that gathers twelve units above the target, crackles with
// lightning as it grows, then bursts into rings and sixteen strikes onto the ground around it.

namespace efEffect {

struct GalaxyBallArgs {
    double duration = 3;
    Vec3 centre{};
    float size = 1;
    float growShare = 0.6f;  ///< Of the life, over which the discs grow and the crackle widens.
    float fadeStart = 0.98f; ///< Of the life, after which the discs fade.
    bool blue = false;       ///< Else gold.
};

/// The discs and the crackle of the ball.
class CGalaxyBall : public Recipe<GalaxyBallArgs> {
public:
    static constexpr double opens_at = 0.01;

    explicit CGalaxyBall(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

    /// Steps of crackle so far.
    int crackles() const { return crackles_; }

private:
    void open() const;
    void crackle(float reach) const;

    int crackles_ = 0;
    bool opened_ = false;
};

/// Sparks streaming into the ball, a glow on the ground, the ball itself, and at nine tenths of
/// `duration` the rings and the strike.
void fx_galaxy_ball(const Vec3& position, bool blue, float scale, double duration);

} // namespace efEffect

#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// Animated hits: a cone of poison bubbles, a column of swinging streaks, and splashes of blood.

namespace efEffect {

struct BubblePoisonArgs {
    Vec3 position{};
    Vec3 direction{}; ///< Its length scales the throw.
    D3DCOLOR color = 0xC832C832;
    float size = 1;
};

/// Ten bubbles every tenth of a second for a second, blown out in a cone along the direction.
class CBubblePoison : public Recipe<BubblePoisonArgs> {
public:
    explicit CBubblePoison(const Args& args);

    bool Update(double dt) override;

private:
    void Bubble() const;

    D3DXMATRIX orientation_; ///< Turns +y onto the direction.
};

/// Twenty tall streaks that swing over one after another below the position, with two glows.
void fx_ball_swirl_column(const EffectRequest& request);
/// Delayed drops round a central splash.
void fx_blood_splash(const Vec3& position, float size);
/// The central splash alone, of the darker blood.
void fx_blood_burst(const Vec3& position, float size);

} // namespace efEffect

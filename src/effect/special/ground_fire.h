#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// A fire or a smoke that burns on a spot until it is stopped, and bubbles.

namespace efEffect {

struct GroundFireArgs {
    Vec3 position{};
    D3DCOLOR color = 0xA0C85032;
    bool isFire = true; ///< Short flames that give light, else long smoke that darkens.
    float size = 1;       ///< How far the puffs spread, and how far they rise at first.
    float riseHeight = 4; ///< How much faster they rise as they go.
};

/// Puffs from one spot until it is stopped: by a colour without alpha, or by an alpha of 0. Not
/// registered: its requester drives it.
class CGroundFire : public Recipe<GroundFireArgs> {
public:
    explicit CGroundFire(const Args& args);

    /// Stops it when the alpha is 0; the puffs keep their colour.
    void SetColor(D3DCOLOR color) override;
    /// Stops it at 0; any other value is ignored.
    void SetAlpha(int value) override;
    bool Update(double dt) override;

    /// Runs it for `seconds` at sixty frames a second, so that it is burning when it is handed over.
    void burnFor(double seconds);

    bool stopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

struct FirePuffArgs {
    Vec3 position{};
    D3DCOLOR color = 0xA0C85032;
    float size = 1;
    float riseHeight = 1;
    double life = 0.6;
    double startTime = 0;
};
/// A puff that rises from a point of the disc of `size` around the position, and gives light.
Particle fx_fire_puff(const FirePuffArgs& args);
/// The same puff of smoke, which darkens what lies behind it.
Particle fx_fire_puff_layer2(const FirePuffArgs& args);

/// A bubble that rises by four sizes, swinging sideways as it goes, and bursts.
Particle fx_rising_bubble(const Vec3& position, float size);
/// A flash, streaks, two rings and a spray of bubbles.
void fx_bubble_burst(const EffectRequest& request);

} // namespace efEffect

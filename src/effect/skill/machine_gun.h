#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// A short burst from a muzzle: a flash and shine, sparks, a glow and a bright ball that runs out
// along the firing side, and the unseen reach of the shot, which its owner can ask for.

namespace efEffect {

struct MachineGunArgs {
    Vec3 position{};
    float length = 1; ///< Of the shot.
    double duration = 0.25;
    double startTime = 0; ///< Negative for a delay.
    float direction = 1;  ///< Along x: its sign picks the side, its size scales the ball's run.
    float height = 1;
};

/// Belongs to its requester. Its area is the strip from the muzzle to as far as the shot has
/// reached, along the firing side.
class CMachineGun : public Recipe<MachineGunArgs> {
public:
    explicit CMachineGun(const Args& args);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

private:
    Carrier reach_;
};

/// The whole burst of a request; answers the effect that holds its reach.
CMachineGun& fx_machine_gun_burst(const EffectRequest& request);

} // namespace efEffect

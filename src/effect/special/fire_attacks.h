#pragma once

#include "effect/kit/kit.h"

// Thrown attacks: a fire ball that sets a line of fires burning where it lands, a whirlpool of
// fire that winds into a blast, and a frying pan that drops out of the sky.

namespace efEffect {

struct FireballArgs {
    Vec3 from{};
    Vec3 to{};
    D3DCOLOR color = 0xC8C85032;
    double duration = 1; ///< 0 or less: it arrives at once.
    float size = 1;
};

/// A glowing ball with after-images that flies from one point to another, trailing smoke.
class CFireball : public Recipe<FireballArgs> {
public:
    explicit CFireball(const Args& args);

    bool Update(double dt) override;
};

/// The flash, the puffs, the ball and five fires across `target` when it arrives after `duration`.
/// The scheme chooses the colours: 1 red, 4 yellow-green, 5 pink, 7 blue, any other white.
void fx_fireball_attack(const Vec3& position, const Vec3& target, int scheme, float size,
                        double duration);

struct MorningShotArgs {
    Vec3 target{};
    float size = 3;
};

/// A frying pan that drops from 40 above onto the target in half a second, and bursts twice.
class CMorningShot : public Recipe<MorningShotArgs> {
public:
    static constexpr double duration = 0.5;

    explicit CMorningShot(const Args& args);

    bool Update(double dt) override;

private:
    void burst() const;
};

/// Two arms of fires that wind into the centre, where two great fires burst up, then whirls, shock
/// rings and glows. `speed` divides every delay.
void fx_fire_whirlpool(const Vec3& position, float size, double speed);
/// The quick whirlpool, and three rings of fires around it.
void fx_fire_whirlpool_rings(const Vec3& position, float size);

} // namespace efEffect

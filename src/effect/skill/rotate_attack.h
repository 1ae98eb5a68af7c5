#pragma once

#include "effect/kit/kit.h"

// Whirling blows: counter-spinning cones with a rotating hit and a stream of spikes, and spinning
// rings with a climbing swirl of wind and a spray of sparks.

namespace efEffect {

struct RotateAttackArgs {
    Vec3 position{};
    D3DCOLOR color = 0xC8C83232; ///< Of the spikes.
    D3DCOLOR coneColor = 0xC8C84132;
    D3DCOLOR hitColor = 0xC8C83232;
    double duration = 1.3; ///< The spikes stop 0.3 seconds before it; the cones last it out.
    float size = 1;        ///< Of the cones and spikes.
    float hitSize = 1;
};

/// Two cones standing on their tips that spin against each other, a rotating hit, and spikes
/// every tenth of a second.
class CRotateAttack : public Recipe<RotateAttackArgs> {
public:
    explicit CRotateAttack(const Args& args);

    bool Update(double dt) override;
};

struct RotateBlowArgs {
    Vec3 position{};
    bool blue = false; ///< Of the sparks and the ground rings; else red.
    double duration = 0.9;
    float ringSize = 1; ///< Of the ground rings, the smoke and the sparks.
    float size = 1;     ///< Of the spinning rings and the swirl.
};

/// Two spinning rings, a swirl of white wind that climbs the target, sparks thrown out during
/// the first half, two tinted ground rings and a puff of smoke.
class CRotateBlow : public Recipe<RotateBlowArgs> {
public:
    static constexpr double swirl_interval = 0.025;
    static constexpr double spark_interval = 0.01;

    explicit CRotateBlow(const Args& args);

    bool Update(double dt) override;

    D3DCOLOR color() const { return blue ? 0xC83232C8 : 0xC8C83232; }

private:
    void swirl(double at);
    void spark();
};

/// A cone on its tip, transparent at its rim, that spins by `spin` over its life.
Shape fx_spin_cone(const Vec3& position, D3DCOLOR color, float width, float height, float spin,
                   double life);
/// A band that flares out flat from `position` to `reach` times `size` and fades; callers turn it.
Shape fx_swirl_band(const Vec3& position, D3DCOLOR color, float size, float reach,
                    Unbuilt unbuilt = Unbuilt::bare);
/// Two spinning rings of a blow, or of a charge, that turn against each other.
void fx_spin_rings(const Vec3& position, D3DCOLOR color, float size, float spinPerSecond,
                   Unbuilt unbuilt = Unbuilt::bare);

/// Two rings of `color` under a whirling blow, the second 0.08 seconds late, and a pale flash of
/// twice their size.
void fx_whirl_rings(const Vec3& position, float size, D3DCOLOR color,
                    const std::optional<Vec3>& normal = {});
/// Ground rings, a rotating attack and its sounds.
void fx_rotate_attack(const Vec3& position, float size);
/// With a second, wider attack.
void fx_rotate_attack_double(const Vec3& position, float size);
/// The rings that open under a rotating attack, and the attack, in red or blue.
void fx_rotate_attack_opening(const Vec3& position, float size, bool blue);
/// Blue ground rings, a blue rotating blow and its sounds.
void fx_rotate_blow(const Vec3& position, float size);

} // namespace efEffect

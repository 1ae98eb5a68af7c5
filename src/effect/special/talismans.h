#pragma once

#include "effect/kit/kit.h"

// Cards and weapons that an effect keeps to itself and flies: the talisman thrown at an enemy,
// the six that hang round a target before a fiery burst, the pink cards of the charm, the thunder
// talismans that call down lightning, and the spears and swords that rise, poise and thrust.

namespace efEffect {

/// What a flying card does on its way, besides flying.
enum class CardFlight {
    attack,  ///< Flies flat to its target and is gone.
    hold,    ///< Spins three turns on its way, then hangs there until a fiery burst.
    charm,   ///< A pink card that spins three turns on its way.
    thunder, ///< Crackles as it flies and hangs, spins up, and calls down a strike.
    spear,   ///< A weapon that rises, poises and thrusts, perhaps burning.
};

struct FlyingCardArgs {
    CardFlight flight = CardFlight::attack;
    std::u16string texture = u"fuda"; ///< Of a spear's eight-cell sheet.
    Vec3 start{};
    Vec3 apex{}; ///< Where a spear poises; the others fly straight to `target`.
    Vec3 target{};
    float size = 1;     ///< Half the card's height.
    float rotation = 0; ///< Of the card, about the vertical or towards the eye.
    double riseTime = 0.3;
    double poiseTime = 0; ///< How long it hangs, or poises, before it goes on.
    double thrustTime = 0;
    double fireStart = -1; ///< When a spear catches fire; negative: never.
    float impactSize = 0;  ///< 0 or less: a spear lands without a hit.
    int burstCount = 0;    ///< Rings and swirls at the poise point when a spear thrusts.
    double startDelay = 0;
};

/// A card, or a weapon, that the effect owns, moves along its path and draws itself. It ends when
/// its path is done.
class CFlyingCard : public Recipe<FlyingCardArgs> {
public:
    explicit CFlyingCard(const Args& args);

    bool Update(double dt) override;
    bool Draw() override;

    double totalTime() const { return totalTime_; }
    /// Where it is at a time of its path.
    Vec3 pointAt(double t) const;
    /// The share of the path at whose end it has reached its target (its apex, for a spear).
    float riseShare() const { return riseShare_; }
    float thrustShare() const { return thrustShare_; }
    const Vec3& thrustAxis() const { return axis_; }
    const Carrier& card() const { return card_; }

private:
    void build_card();
    void turn_card(float f);
    void arrival_burst() const;
    void crackle(double dt, float f) const;
    void thunder_strike() const;
    void spear_events(double dt, float f) const;

    double totalTime_;
    float riseShare_;
    float thrustShare_;
    Vec3 axis_;
    Carrier card_;
};

/// One card thrown flat at an enemy, there in `duration` seconds.
class CQelricAttack : public CFlyingCard {
public:
    CQelricAttack(const Vec3& start, const Vec3& target, float rotation, double duration,
                  float size);
};

/// A card that spins out to a point of the ring round a target, hangs there and bursts.
class CQelricHold : public CFlyingCard {
public:
    CQelricHold(const Vec3& start, const Vec3& target, float rotation, double flightTime,
                double holdTime, float size);
};

/// A pink card of the charm that spins out to the sweep of hearts, `delay` seconds late.
class CQelricSexy : public CFlyingCard {
public:
    CQelricSexy(const Vec3& start, const Vec3& target, double delay);
};

/// A thunder talisman: it crackles on its way and where it hangs, then calls down a strike.
class CQelricGourai : public CFlyingCard {
public:
    CQelricGourai(const Vec3& start, const Vec3& target, float rotation, double flightTime,
                  double holdTime, float size);
};

/// A weapon that rises to `apex`, poises and thrusts onto `target`; it catches fire at
/// `fireStart` unless that is negative, and hits there when `impactSize` is above 0.
class CFireSpear : public CFlyingCard {
public:
    CFireSpear(std::u16string_view texture, const Vec3& start, const Vec3& apex, const Vec3& target,
               float size, float impactSize, int burstCount, double riseTime, double poiseTime,
               double thrustTime, double fireStart);
};

/// The rings and swirls at a spear's poise point as it thrusts, `delay` seconds late.
void fire_spear_thrust_burst(const CFlyingCard& spear, double delay, D3DCOLOR colour);

/// The four ways a card faces, by the direction from `from` to `to`.
float card_facing(const Vec3& from, const Vec3& to);

/// A sweep of hearts round the point and three pink cards that fly out.
void fx_talisman_charm(const Vec3& position, float radius);

/// Where a thrown weapon poises: behind the caster, away from the target, at a height of 4.5
/// to 6.5.
Vec3 spear_poise_point(const Vec3& caster, const Vec3& target);
/// One weapon thrown from behind the caster at the target.
void fx_spear_throw(std::u16string_view texture, const Vec3& caster, const Vec3& target);
/// Nine burning spears in a fan behind the caster, that catch fire together and thrust in turn.
void fx_spear_fan(const Vec3& caster, const Vec3& target, float size);
/// Thirty weapons that fall from the sky onto a disc round the point.
void fx_spear_rain(const Vec3& position, float size);
/// Sixty weapons that gather behind the caster and thrust onto the target.
void fx_spear_barrage(const Vec3& caster, const Vec3& target, float size);

} // namespace efEffect

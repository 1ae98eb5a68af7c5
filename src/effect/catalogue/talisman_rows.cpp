// Talisman cards and flying weapons: the card thrown at an enemy, the six that hang round a
// target, the charm and the heart it pops, the thunder talismans, and spears and swords that
// rise, poise and thrust.

#include "effect/catalogue/row.h"
#include "effect/special/heart_pop.h"
#include "effect/special/talismans.h"

namespace efEffect {

namespace {

/// The points on a ring round the target, at a height of its own whatever the target's.
Vec3 ring_point(Request r, int i, float height)
{
    return at_height(r.target + on_circle(static_cast<float>(i) * pi / 3, r.scale), height);
}

constexpr Example flight{.view = 24};

} // namespace

Rows talisman_rows()
{
    static constexpr Row rows[] = {
        {{450},
         [](Request r) {
             spawn<CFlyingCard>({.start = r.position,
                                 .target = r.target,
                                 .size = 1.0f,
                                 .rotation = card_facing(r.position, r.target),
                                 .riseTime = 0.3});
             sound(u"ef037");
         },
         flight},
        {{445},
         [](Request r) {
             for (int i = 0; i < 6; ++i)
                 spawn<CFlyingCard>({.flight = CardFlight::hold,
                                     .start = r.position,
                                     .target = ring_point(r, i, 3.0f),
                                     .size = 1.0f,
                                     .riseTime = 0.3,
                                     .poiseTime = 1.5});
             sounds({u"ef037", u"ef044"});
         },
         flight},
        {{446}, [](Request r) { fx_talisman_charm(r.position, r.scale); }, flight},
        {{447},
         [](Request r) {
             const float facing = card_facing(r.position, r.target);
             for (int i = 0; i < 7; ++i)
                 spawn<CFlyingCard>({.flight = CardFlight::thunder,
                                     .start = r.position,
                                     .target = i < 6 ? ring_point(r, i, 12.0f)
                                                     : at_height(r.target, 12.0f),
                                     .size = 1.0f,
                                     .rotation = facing,
                                     .riseTime = 0.3,
                                     .poiseTime = 1.7});
             sound(u"ef933");
         },
         {.view = 40}},
        {{436},
         [](Request r) {
             const Vec3 d = normalized(at_height(r.target - r.position, 0));
             const float h = 5 * (0.9f + 0.4f * uniform());
             const Vec3 behind = r.position - 3.25f * d;
             spawn<CFlyingCard>({.flight = CardFlight::spear,
                                 .texture = u"spear_p",
                                 .start = r.position,
                                 .apex = behind - 2.5f * d + up(h),
                                 .target = r.target,
                                 .size = 5.0f,
                                 .riseTime = 0.5,
                                 .poiseTime = 0.5,
                                 .thrustTime = 0.25,
                                 .burstCount = 3});
             sounds({u"ef075b", u"ef109b"});
         },
         flight},
        {{448}, [](Request r) { fx_spear_throw(u"spear_n", r.position, r.target); }, flight},
        {{449}, [](Request r) { fx_spear_throw(u"sword_n", r.position, r.target); }, flight},
        {{439}, [](Request r) { fx_spear_fan(r.position, r.target, r.scale); }, flight},
        {{438}, [](Request r) { fx_spear_rain(r.position, r.scale); }, {.view = 40}},
        {{440}, [](Request r) { fx_spear_barrage(r.position, r.target, r.scale); }, {.view = 40}},
        {{80}, [](Request r) { fx_heart_pop(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect

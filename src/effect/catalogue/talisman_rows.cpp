// Talisman cards and flying weapons: the card thrown at an enemy, the six that hang round a
// target (and a seventh over it, for the thunder), the charm and the heart it pops, the thunder talismans, and spears and swords that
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
             new CQelricAttack(r.position, r.target, card_facing(r.position, r.target), 0.3, 1.0f);
             sound(u"ef037");
         },
         flight},
        {{445},
         [](Request r) {
             for (int i = 0; i < 6; ++i)
                 new CQelricHold(r.position, ring_point(r, i, 3.0f), 0, 0.3, 1.5, 1.0f);
             sounds({u"ef037", u"ef044"});
         },
         flight},
        {{446}, [](Request r) { fx_talisman_charm(r.position, r.scale); }, flight},
        {{447},
         [](Request r) {
             const float facing = card_facing(r.position, r.target);
             for (int i = 0; i < 6; ++i)
                 new CQelricGourai(r.position, ring_point(r, i, 12.0f), facing, 0.3, 1.7, 1.0f);
             new CQelricGourai(r.position, at_height(r.target, 12.0f), facing, 0.3, 1.7, 1.0f);
             sound(u"ef933");
         },
         {.view = 40}},
        {{436},
         [](Request r) {
             new CFireSpear(u"spear_p", r.position, spear_poise_point(r.position, r.target),
                            r.target, 5.0f, 0, 3, 0.5, 0.5, 0.25, -1.0);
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

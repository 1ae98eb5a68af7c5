// Magic circles, the gathering of a great blow and the start of skills.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/spell/magic_circles.h"
#include "effect/spell/smoke_emitters.h"

#include <algorithm>

namespace efEffect {

namespace {

D3DCOLOR gathering_colour(int variant)
{
    static constexpr D3DCOLOR colours[] = {0x64C85050, 0x646464C8, 0x5064FA14,
                                           0x64969632, 0x78643296, 0x64C86432};
    return variant >= 1 && variant <= 6 ? colours[variant - 1] : 0x64FFFFFF;
}

D3DCOLOR skill_colour(int variant)
{
    static constexpr D3DCOLOR colours[] = {0xC8C85032, 0xC86464C8, 0xA064FA14, 0xC8969632,
                                           0xC8643296, 0xC8C86432, 0xC86464C8};
    return variant >= 1 && variant <= 7 ? colours[variant - 1] : 0xC8FFFFFF;
}

/// Two circles that turn against each other.
void twin_circles(Request r)
{
    sound(u"ef805");
    spawn<CMagicSquare>({.centre = r.position,
                         .color = 0x286464C8,
                         .turnRate = -1,
                         .duration = 1,
                         .size = 1.3f * r.scale});
    spawn<CMagicSquare>(
        {.centre = r.position, .color = 0x506464C8, .turnRate = 1, .duration = 1, .size = r.scale});
}

void skill(Request r, D3DCOLOR color, double speed)
{
    const float size = std::max(3.0f, r.scale);
    spawn<CSkill>(
        {.centre = r.position, .color = color, .speed = speed, .size = size, .ringHeight = 4 * size});
}

} // namespace

Rows spell_circle_rows()
{
    static constexpr Row rows[] = {
        {{6},
         [](Request r) {
             // Sized in world units: the gathering looks the same for every scale.
             for (int pass = 0; pass < 2; ++pass) {
                 const double delay = 0.1 * pass;
                 fx_billboard_grow({.texture = u"circle_11",
                                    .position = r.position,
                                    .size = 40,
                                    .color = gathering_colour(r.variant),
                                    .delay = delay,
                                    .count = 2,
                                    .step = 0.08});
                 fx_billboard_grow({.texture = u"circle_04",
                                    .position = r.position,
                                    .size = 80,
                                    .color = 0x64FFFFFF,
                                    .delay = delay});
                 spawn<CConcentrate>({.centre = r.position}).delayed(delay);
             }
         },
         {.view = 90}},
        {{9},
         [](Request r) {
             twin_circles(r);
             for (const auto& [color, delay] : {std::pair{0xC83232C8u, 0.0}, {0xC86464C8u, 0.3},
                                                {0xC86464C8u, 0.6}}) {
                 fx_status_sparkles(
                     {.position = r.position, .color = color, .size = r.scale, .delay = delay});
             }
         }},
        {{320},
         [](Request r) {
             for (int i = 0; i < 8; ++i) {
                 fx_ring_model({.position = r.position,
                                .innerColor = 0x3C6464C8,
                                .size = 3 * r.scale,
                                .outerColor = 0x4664FA14,
                                .vExtent = 1,
                                .life = 0.7})
                     .delayed(0.07 * i);
             }
             sounds({u"ef70z2", u"ef933"});
         }},
        {{511},
         [](Request r) {
             sound(u"ef802");
             skill(r, skill_colour(r.variant), 1.2);
         }},
        {{512},
         [](Request r) {
             sound(u"ef107");
             skill(r, 0x006464C8, 1.0);
         }},
        {{513}, [](Request r) { twin_circles(r); }},
    };
    return rows;
}

} // namespace efEffect

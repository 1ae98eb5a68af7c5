// Ice and stone: needles and walls of ice, crystals, icebergs, the ice bomb, and grids of lightning
// that strike with them.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/kit/stone_spawners.h"
#include "effect/skill/ice_needle_row.h"
#include "effect/special/ice_grids.h"
#include "effect/special/iceberg.h"
#include "effect/spell/black_hole.h"
#include "effect/spell/blizzard.h"
#include "effect/spell/explosions.h"
#include "effect/spell/glaciation.h"
#include "effect/spell/ice_needles.h"
#include "effect/spell/special_fire.h"
#include "effect/view_snapshot.h"

#include <cmath>

namespace efEffect {

namespace {

constexpr Example cross_of_ice{.view = 20};
constexpr Example thunder{.view = 30};
constexpr Example wide_thunder{.view = 50};

/// One unit nearer the viewer, where these effects stand.
Vec3 nearer(const Vec3& position)
{
    return position - Vec3{0, 0, 1};
}

template <float scale, float spacing>
CIce& ice_line(Request r)
{
    return fx_ice_line(r.position, r.angle(), scale, spacing);
}

template <double life, float scale>
CGlaciation& fixed_glaciation(Request r)
{
    return *new CGlaciation(r.position, life, 0, scale);
}

constexpr Example fire_rain{.param1 = -0.47f, .view = 50};
constexpr Example snow_storm{.scale = 1, .view = 30};
constexpr Example glacier{.scale = 1, .view = 30};

} // namespace

Rows ice_rows()
{
    static constexpr Row rows[] = {
        {{48}, [](Request r) { fx_ice_shatter(r.position, 0.6f, 0.9f, 0, 1, 4, 0); }, cross_of_ice},
        {{414},
         [](Request r) {
             fx_ice_shatter(r.position, 0.6f, 0.9f, 0, 1, 4, 0);
             for (int i = 0; i < 8; ++i)
                 fx_ice_shatter(r.position + on_circle(i * 0.7853982f, 10), 0.3f, 0.9f, 0, 1, 4, 0);
             sounds({u"ef806", u"ef803"});
             sounds({u"ef095", u"ef376", u"ef806", u"ef803"}, 0.8);
         },
         {.view = 30}},
        {{50, 606}, [](Request r) { fx_ice_tower(r.position, 1, 0); }, {.view = 30}},
        {{412},
         [](Request r) {
             fx_thunder_grid({.point = r.position, .n = 2, .size = 1.6f, .diamond = true});
             sounds({u"ef153", u"ef931"});
         },
         thunder},
        {{413},
         [](Request r) {
             fx_thunder_grid({.point = r.position, .n = 4, .size = 1.6f, .diamond = true});
             sounds({u"ef153", u"ef931", {u"ef930b", 95}, u"ef803"});
         },
         wide_thunder},
        {{51}, [](Request r) { fx_thunder_grid_light(r.position, 3, 1.6f, true); }, thunder},
        {{52},
         [](Request r) {
             fx_thunder_grid_light(r.position, r.param1.truncated(), r.scale, r.param2 != 0);
         },
         {.scale = 1.6f, .param1 = 3, .view = 30}},
        {{53}, [](Request r) { fx_thunder_grid_heavy(r.position, 3, 2, true); }, thunder},
        {{54},
         [](Request r) {
             fx_thunder_grid_heavy(r.position, r.param1.truncated(), r.scale, r.param2 != 0);
         },
         {.scale = 2, .param1 = 3, .view = 30}},
        {{99, 145}, [](Request r) { return &make_ice_needle(r); }, {.param1 = 3, .view = 20}},
        {{149}, [](Request r) { return &make_ice_wall(r); }, {.scale = 0.3f, .view = 24}},
        {{190},
         [](Request r) {
             const int n = std::max(1, real_to_int(r.scale / 5));
             new CIceNeedle2(r.position, facing(r.angle()), n, 3 + 0.5f * n);
         },
         {.scale = 25, .view = 30}},
        {{49}, [](Request r) { fixed_glaciation<0.6, 1.0f>(r); }, glacier},
        {{565}, [](Request r) { fixed_glaciation<0.6, 0.5f>(r); }, glacier},
        {{101},
         [](Request r) {
             const Vec3 looked = EffectView.lookAt;
             return new CGlaciation({looked.x, looked.y - 8, r.position.z - 1}, 1.3, 0,
                                    0.13f * r.scale);
         },
         {.scale = 5, .view = 30}},
        {{146, 147},
         [](Request r) { return new CGlaciation(nearer(r.position), 1.3, 0, r.scale); },
         glacier},
        {{338},
         [](Request r) { new CGlaciation(r.position, 1.3, 0, r.scale / 5); },
         {.scale = 5, .view = 30}},
        {{673},
         [](Request r) {
             for (int i = 0; i < 24; ++i) {
                 // Over the disc, by an angle drawn over the plain range from 0 to 1.
                 const float angle = two_pi * uniform();
                 const float reach = 18 * r.scale * std::sqrt(uniform());
                 fx_ice_rain(r.position + on_circle(angle, reach), 2 * r.scale, false);
             }
             new CGlaciation(r.position, 1.3, 1.0, 1.3f * r.scale);
         },
         {.scale = 1, .view = 50}},
        {{535}, [](Request r) { ice_line<0.45f, 4.5f>(r); }, {.view = 40}},
        {{536}, [](Request r) { ice_line<0.6f, 5.5f>(r); }, {.view = 45}},
        {{537}, [](Request r) { ice_line<0.75f, 6.5f>(r); }, {.view = 50}},
        {{488},
         [](Request r) {
             const Vec3& p = r.position;
             fx_ice_crystal(p, {0, 0, 0}, 0.55f);
             fx_ice_crystal(p + Vec3{-1, 0, -1}, {-0.15f, 0, 0}, 0.4f);
             fx_ice_crystal(p + Vec3{1, 0, -1}, {0.15f, 0, 0}, 0.4f);
             fx_ice_crystal(p + Vec3{-2, 0, 0}, {-0.3f, 0, 0}, 0.35f);
             fx_ice_crystal(p + Vec3{2, 0, 0}, {0.3f, 0, 0}, 0.35f);
         },
         {.view = 20}},
        {{336}, [](Request r) { fx_ice_cluster(r.position, 5, r.scale, false); }, cross_of_ice},
        {{337}, [](Request r) { fx_ice_cluster(r.position, 9, r.scale, true); }, cross_of_ice},
        {{671}, [](Request r) { fx_ice_rain(r.position, r.scale, false); }, {.view = 30}},
        {{672}, [](Request r) { fx_ice_rain(r.position, r.scale, true); }, {.view = 30}},
        {{690}, [](Request r) { fx_ice_bloom(r.position, r.scale); }},
        {{100},
         [](Request r) {
             sounds({u"ef077b", u"ef117c", u"ef121"});
             return new CBlizzard({.position = nearer(r.position),
                                   .life = r.param1,
                                   .startTime = r.startTime,
                                   .size = r.scale,
                                   .spread = r.scale});
         },
         {.scale = 8, .param1 = 2, .view = 24}},
        {{685}, [](Request r) { spawn_blizzard_pair(r.position, r.scale); }, snow_storm},
        {{686}, [](Request r) { spawn_blizzard_double_pair(r.position, r.scale); }, snow_storm},
        {{701}, [](Request r) { spawn_blizzard_streaks(r.position, r.scale); }, snow_storm},
        {{702}, [](Request r) { spawn_blizzard_storm(r.position, r.scale); }, snow_storm},
        {{682},
         [](Request r) { spawn_frost_burst(r.position, r.scale); },
         {.scale = 2, .view = 20}},
        {{107},
         [](Request r) {
             sounds({u"ef146b", u"ef153", u"ef931", u"ef940", u"ef077b"});
             return new CBlackHole({.position = r.position,
                                    .size = r.scale,
                                    .duration = r.param1,
                                    .startTime = r.startTime});
         },
         {.scale = 8, .param1 = 2, .view = 20}},
        {{670}, [](Request r) { new CSpecialFire(r.position, r.param1); }, fire_rain},
        {{98}, [](Request r) { return &make_special_fire(r); }, fire_rain},
        {{382}, [](Request r) { make_special_fire(r); }, fire_rain},
        {{688},
         [](Request r) {
             for (int i = 0; i < 20; ++i) {
                 const Vec3 w = random_direction();
                 const float size = uniform(0.2f, 0.4f) * r.scale;
                 fx_explosion_sprite(r.position + w * (i * 0.04f * r.scale), false, 0.7, size,
                                     -0.006 * i);
             }
             for (int i = 0; i < 3; ++i)
                 spawn<CExplode>({.centre = r.position,
                                  .endRadius = r.scale,
                                  .sphere = true,
                                  .color = 0x8CC85032,
                                  .duration = 0.7,
                                  .size = 0.3f * r.scale});
             sounds({u"ef073", u"ef060", u"ef061"});
         },
         {.scale = 6, .view = 20}},
        {{425},
         [](Request r) {
             const float s = r.scale;
             new CIceberg(r.position, {0.7f * s, 0.25f * s, 0.7f * s}, 0.35f * s);
         },
         {.scale = 0.4f, .view = 30}},
    };
    return rows;
}

} // namespace efEffect

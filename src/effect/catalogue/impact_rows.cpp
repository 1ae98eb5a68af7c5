// Impacts: fatal hits, impact bursts in rows, rings and diamonds, stars of streaks again and again,
// a square of bursts, hit spots and a cross of hit flashes.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/shapes/lightning.h"
#include "effect/skill/rotate_attack.h"
#include "effect/skill/rotate_hit.h"
#include "effect/special/impact_bursts.h"
#include "effect/special/impact_patterns.h"
#include "effect/special/wind_strikes.h"

#include <array>

namespace efEffect {

namespace {

/// The ground offsets that the burst ring walks: the edges of a square of half-side 10, in steps
/// of 5.
constexpr std::array<Vec3, 16> square_walk = {
    Vec3{10, 0, 0},  Vec3{10, 0, -5},  Vec3{10, 0, -10},  Vec3{5, 0, -10},
    Vec3{0, 0, -10}, Vec3{-5, 0, -10}, Vec3{-10, 0, -10}, Vec3{-10, 0, -5},
    Vec3{-10, 0, 0}, Vec3{-10, 0, 5},  Vec3{-10, 0, 10},  Vec3{-5, 0, 10},
    Vec3{0, 0, 10},  Vec3{5, 0, 10},   Vec3{10, 0, 10},   Vec3{10, 0, 5}};

/// Where along z the five hit spots of a spread hit stand.
constexpr std::array<float, 5> spot_rows = {0, 5, -5, 10, -10};

/// A slash at the target, a diamond of bursts of `n` and a rotating hit; all but the slash wait a
/// fifth of a second.
template <int n>
void slash_impact(Request r)
{
    if (n == 3)
        fx_flash_slash(r.position, false, 7, false);
    else
        fx_flash_slash_heavy(r.position, 7);
    fx_impact_grid(r.position, n, r.scale, 0.2);
    spawn<CRotateHit>(
        {.position = r.position, .size = 1.2f * r.scale, .color = 0xC8C85032, .duration = 0.3})
        .delayed(0.2);
    sounds({u"ef060", u"ef061", u"ef073", u"ef810"}, 0.2);
    if (n == 4)
        sounds({u"ef803", u"ef806"}, 0.2);
}

} // namespace

Rows impact_rows()
{
    static constexpr Row rows[] = {
        {{55, 381}, [](Request r) { fx_impact_grid_hit(r.position, r.scale); }},
        {{330}, [](Request r) { fx_fatal_hit(r.position, 0xC8C83232, r.scale, 0xC8C83232); }},
        {{394},
         [](Request r) {
             fx_fatal_hit(r.position, 0xC8969632, r.scale, 0xC8969632);
             NewThunderBall({.centre = r.position,
                             .blue = true,
                             .life = 0.5,
                             .scale = 0.7f,
                             .radius = 1.1f * r.scale + 7});
             sounds({u"ef153", u"ef098"});
         }},
        // The sizes of these bursts are world units, whatever the request's scale. Their rows
        // write the sizes width first (3, then 6); the burst takes its height first, so these
        // stand 6 high and 3 wide, the burst's own defaults.
        {{545},
         [](Request r) {
             for (int i = 0; i < 2; ++i)
                 fx_impact_burst({.position = r.position, .startTime = -0.02 * i});
         }},
        {{582},
         [](Request r) {
             for (int i = 0; i < 32; ++i)
                 fx_impact_burst({.position = r.position + square_walk[i % 16],
                                  .startTime = -(0.04 + 0.016 * i)});
             fx_rotate_hit_area(r.position, false);
         },
         {.view = 30}},
        {{456}, [](Request r) { slash_impact<3>(r); }, {.view = 20}},
        {{457}, [](Request r) { slash_impact<4>(r); }, {.view = 20}},
        {{492}, [](Request r) { fx_star_burst_chain(r.position, false, r.scale); }, {.view = 28}},
        {{566}, [](Request r) { fx_star_burst_chain(r.position, true, r.scale); }, {.view = 28}},
        {{725}, [](Request r) { fx_square_impact(r.position, r.scale); }, {.view = 20}},
        {{431}, [](Request r) { fx_hit_spot(r.position, r.scale); }},
        {{432}, [](Request r) { fx_rotate_hit_blue(r.position, r.scale); }},
        {{430},
         [](Request r) {
             for (const float z : spot_rows)
                 fx_hit_spot(r.position + Vec3{0, r.scale / 4, z}, 0.5f * r.scale);
             fx_rotate_hit_blue(r.position, r.scale);
         },
         {.view = 24}},
        {{568},
         [](Request r) {
             fx_rotate_hit_blue(r.position, r.scale);
             fx_rotate_blow(r.position, 0.5f * r.scale);
         }},
        {{401}, [](Request r) { fx_cross_flashes(r.position, r.scale); }, {.view = 24}},
    };
    return rows;
}

} // namespace efEffect

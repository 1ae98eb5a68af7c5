// Melee hits: upper hits and their bursts, side, stone, smoke and volt hits, thrusts, rotating
// hits, slash strikes and impacts.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/critical_hit.h"
#include "effect/skill/elemental_hits.h"
#include "effect/skill/impacts.h"
#include "effect/skill/rotate_hit.h"
#include "effect/skill/shear_hit.h"
#include "effect/skill/side_hits.h"
#include "effect/skill/slash_strikes.h"
#include "effect/skill/thrust_hit.h"
#include "effect/skill/upper_hits.h"
#include "effect/special/hit_combos.h"
#include "effect/spell/hit_sprays.h"
#include "effect/spell/thunder.h"

#include <array>

namespace efEffect {

namespace {

/// The cells about a struck point that a heavy rotating hit also strikes, raised by a quarter
/// of its size.
constexpr std::array<Vec3, 8> struck_around = {Vec3{5, 0, 5},  Vec3{5, 0, 0},  Vec3{5, 0, -5},
                                               Vec3{-5, 0, 5}, Vec3{-5, 0, 0}, Vec3{-5, 0, -5},
                                               Vec3{0, 0, 5},  Vec3{0, 0, -5}};

CUpperHitEx& upper_hit(Request r, bool upward, bool palette)
{
    return spawn<CUpperHitEx>({.position = r.position,
                               .direction = r.angle(),
                               .size = r.scale,
                               .upward = upward,
                               .palette = palette});
}

/// The opening of the large upper hits: rings, a white glow, a hit and its rings.
void upper_hit2(Request r, bool blue)
{
    const float s = r.scale;
    fx_billboard_grow({.texture = u"circle_11",
                       .position = r.position,
                       .life = 0.4,
                       .size = 3 * s,
                       .color = blue ? 0x646464C8u : 0x64C86432u,
                       .count = 2,
                       .step = 0.08});
    fx_billboard_grow({.texture = u"circle_04",
                       .position = r.position,
                       .life = 0.4,
                       .size = 6 * s,
                       .color = 0x64FFFFFF});
    if (blue)
        fx_hit_combo({.position = r.position, .size = s, .rotation = 0});
    else
        fx_hit_red_ring({.position = r.position, .size = s, .rotation = 0});
    fx_impact_rings({.position = r.position,
                     .color = blue ? 0xC85A5AE6u : 0xDCC85032u,
                     .size = s,
                     .count = 2});
    spawn<CUpperHitEx2>({.position = r.position, .size = s, .palette = blue});
}

CHitThrust2& red_thrust(Request r)
{
    return spawn<CHitThrust2>({.position = r.position,
                               .direction = {r.angle(), 0, 0},
                               .blue = false,
                               .size = 0.5f * r.scale});
}

/// A thrust along the facing, in red or blue.
template <bool blue>
constexpr auto facing_thrust = [](Request r) {
    spawn<CHitThrust2>({.position = r.position,
                        .direction = normalized(facing(r.angle())),
                        .blue = blue,
                        .size = r.scale});
};

void rotate_hit(const Vec3& position, float size, D3DCOLOR color = 0xC86464C8)
{
    spawn<CRotateHit>({.position = position, .size = size, .color = color, .duration = 0.3});
}

/// The spray of spikes under an elemental burst, a tenth of a second late.
void element_spikes(Request r, D3DCOLOR color)
{
    fx_hit2_streaks({.position = r.position,
                     .color = color,
                     .width = 0.1f,
                     .length = 0.7f * r.scale,
                     .lifeFactor = 1,
                     .delay = 0.1});
}

} // namespace

Rows melee_hit_rows()
{
    static constexpr Row rows[] = {
        {{186}, [](Request r) { fx_shear_hit(r.position, r.scale, 0x8CC85032, 0xC8C86432); }},
        {{465}, [](Request r) { fx_shear_hit(r.position, r.scale, 0x8C32C832, 0xC832C832); }},
        {{187, 277}, [](Request r) { fx_shear_burst(r.position, false, r.scale); }},
        {{386}, [](Request r) { fx_shear_burst(r.position, true, r.scale); }},
        {{130, 150}, [](Request r) { fx_upper_hit_burst(r); }},
        {{131}, [](Request r) -> CEffect& { return upper_hit(r, true, true); }},
        {{133}, [](Request r) -> CEffect& { return upper_hit(r, false, true); }},
        {{156}, [](Request r) -> CEffect& { return upper_hit(r, false, false); }},
        {{609}, [](Request r) { upper_hit2(r, false); }},
        {{659}, [](Request r) { upper_hit2(r, true); }},
        {{151}, [](Request r) { fx_upper_thunder_hit(r); }, {.param1 = 12, .param2 = 0, .view = 20}},
        {{132}, [](Request r) { fx_side_hit_burst(r); }},
        {{134}, [](Request r) { fx_stone_chips_hit(r); }},
        {{135, 152}, [](Request r) { fx_smoke_trail_hit(r); }, {.param1 = 12}},
        {{136, 153},
         [](Request r) -> CEffect& { return fx_volt_twinkle_hit(r); },
         {.param1 = 12, .view = 20}},
        {{137},
         [](Request r) -> CEffect& {
             fx_white_streak_burst(r);
             return red_thrust(r);
         }},
        {{138}, [](Request r) -> CEffect& { return fx_ice_thrust_hit(r); }},
        {{575}, facing_thrust<false>},
        {{576}, facing_thrust<true>},
        {{84},
         [](Request r) {
             const float s = r.scale;
             rotate_hit(r.position, s);
             for (const Vec3& cell : struck_around) {
                 // Drawn over the plain range from 0 to 1, not over the range of the kit's angles.
                 const float turn = two_pi * uniform();
                 fx_blue_hit(r.position + cell + up(s / 4), s / 2, turn);
             }
             sounds({u"ef810", u"ef061", u"ef014"});
         }},
        {{546},
         [](Request r) {
             sounds({u"ef060", u"ef061", u"ef073", u"ef810"});
             rotate_hit(r.position, 15);
         },
         {.view = 28}},
        {{550},
         [](Request r) {
             sounds({u"ef073", u"ef810"});
             rotate_hit(r.position, 15, 0xC8C83232);
         },
         {.view = 28}},
        {{549}, [](Request r) { fx_rotate_hit_burst(r.position); }, {.view = 18}},
        {{551},
         [](Request r) {
             fx_cone_thrust(r.position, facing(r.angle()), 0.05);
             fx_rotate_hit_burst(r.position);
         },
         {.view = 36}},
        {{554}, [](Request r) { fx_thrust_hit(r.position, r.angle()); }, {.view = 24}},
        {{544}, [](Request r) { fx_rotate_hit_area(r.position, false); }, {.view = 20}},
        {{600}, [](Request r) { fx_rotate_hit_area(r.position, true); }, {.view = 20}},
        {{541}, [](Request r) { fx_slash_hit(r.position, -0.1f); }, {.view = 40}},
        {{542}, [](Request r) { fx_slash_hit(r.position, 1.4f); }, {.view = 40}},
        {{543}, [](Request r) { fx_skill_strike_light(r.position, false, r.scale); }, {.view = 24}},
        {{547}, [](Request r) { fx_skill_strike_heavy(r.position, false, r.scale); }, {.view = 48}},
        {{631}, [](Request r) { fx_skill_strike_light(r.position, true, r.scale); }, {.view = 24}},
        {{632}, [](Request r) { fx_skill_strike_heavy(r.position, true, r.scale); }, {.view = 48}},
        {{552},
         [](Request r) {
             sound(u"ef073");
             spawn<CWaveImpact>({.position = r.position, .size = r.scale});
         }},
        {{553},
         [](Request r) {
             spawn<CDirImpact>(
                 {.position = r.position, .direction = facing(r.angle()), .length = 15});
         },
         {.view = 40}},
        {{555}, [](Request r) { fx_burst_hit(r.position, r.scale); }, {.view = 18}},
        {{610},
         [](Request r) {
             fx_red_hit(r.position, r.scale, 0);
             spawn<CDownHitEx>({.position = r.position, .size = 0.5f * r.scale});
         },
         {.scale = 6, .view = 48}},
        {{611},
         [](Request r) {
             fx_red_hit_strong(r.position, r.scale, 0);
             spawn<CDownHitEx>({.position = r.position, .size = 0.5f * r.scale});
         },
         {.scale = 6, .view = 48}},
        {{635}, [](Request r) { fx_barrage_hit(r.position, r.scale); }, {.view = 24}},
        {{508},
         [](Request r) {
             sound(u"ef933");
             spawn<CCriticalHit>({.position = r.position,
                                  .size = 1,
                                  .slashColor = 0x7864B4DC,
                                  .flashColor = 0xA06464C8});
         },
         {.view = 48}},
        {{509},
         [](Request r) {
             sounds({u"sb023", u"sb024"});
             spawn<CCriticalHit>({.position = r.position,
                                  .size = 1,
                                  .slashColor = 0x78C83232,
                                  .flashColor = 0xA0C83232});
         },
         {.view = 48}},
        {{677},
         [](Request r) {
             element_spikes(r, 0xC8C83232);
             fx_fire_spiral({.position = r.position,
                             .color = 0xC8DC4669,
                             .size = r.scale,
                             .angle = 0,
                             .radius = 1.5f * r.scale,
                             .delay = 0.1});
         }},
        {{678},
         [](Request r) {
             element_spikes(r, 0xC85A5AE6);
             for (const double delay : {0.0, 0.1})
                 fx_ice_shards({.position = r.position, .size = r.scale, .delay = delay});
         }},
        {{679},
         [](Request r) {
             element_spikes(r, 0xC8FFD700);
             fx_thunder_cracks(r.position, r.scale, 0.1, 0.1);
         }},
    };
    return rows;
}

} // namespace efEffect

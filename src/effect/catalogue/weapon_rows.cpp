// Weapon skills: knife slashes, whirling blows, sword skills, volleys of knives and thrusts.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/knife_skill.h"
#include "effect/skill/knife_volleys.h"
#include "effect/skill/machine_gun.h"
#include "effect/skill/rotate_attack.h"
#include "effect/skill/sword_skill.h"
#include "effect/special/named_strike.h"
#include "effect/special/skill_thrust.h"
#include "effect/special/wind_column.h"
#include "effect/special/wind_strikes.h"
#include "effect/spell/smoke_emitters.h"
#include "effect/spell/thunder_beam.h"

namespace efEffect {

namespace {

/// A knife slash at the screen angle of the first parameter, mirrored by the request's angle.
template <auto slash>
constexpr auto angled_slash = [](Request r) { slash(r.position, r.scale, r.param1, r.angle()); };

/// Rings that open and fade, `count` of them `step` seconds apart.
void grown(Texture texture, Request r, float size, D3DCOLOR color, int group, int count,
           double step, double delay = 0)
{
    fx_billboard_grow({.texture = texture,
                       .position = r.position,
                       .life = 0.4,
                       .size = size * r.scale,
                       .color = color,
                       .layer = group,
                       .delay = delay,
                       .count = count,
                       .step = step});
}

void double_slash(Request r)
{
    for (int i = 0; i < 4; ++i) {
        grown(u"circle_11", r, 3, 0x50644BC8, layer::added, 1, 0, 0.05 * i);
        grown(u"circle_02", r, 3, 0x80808080, layer::subtracted, 1, 0, 0.05 * i);
    }
    grown(u"circle_04", r, 4.6f, 0x50FFFFFF, layer::added, 2, 0.08);
    for (int i = 0; i < 2; ++i)
        fx_knife_slash(r.position, 0xC8643296, r.scale, 7.5f * r.scale, -1.5707964f);
    sounds({u"ef908", u"ef909", u"ef933", u"ef044"});
}

/// Three bursts of rings 0.15 seconds apart.
void ring_bursts(Request r)
{
    for (int j = 0; j < 3; ++j) {
        const double d = 0.15 * j;
        grown(u"circle_11", r, 2.2f, 0x50644BC8, layer::added, 3, 0.05, d);
        grown(u"circle_04", r, 2.6f, 0x50FFFFFF, layer::added, 2, 0.08, d);
        sounds({u"ef909", u"ef933", u"ef044", u"ef703"}, d);
        fx_knife_ring_burst(r.position, r.scale, d);
    }
}

constexpr Example angled{.param1 = 30};
/// Long enough a blade for its columns to show.
constexpr Example sword_slash{.scale = 8, .view = 24};

} // namespace

Rows weapon_rows()
{
    static constexpr Row rows[] = {
        {{157}, [](Request r) { fx_knife_hit(r.position, 0xC8643296, r.scale); }},
        {{203, 250, 303}, [](Request r) { fx_knife_hit_blue(r.position, r.scale); }},
        {{65},
         [](Request r) {
             fx_knife_slash_burst(r.position, 0xC86464C8, 7.0f, 0);
             sound(u"sb022");
         }},
        {{204, 251, 304}, angled_slash<fx_knife_slash_burst_angled>, angled},
        {{724}, angled_slash<fx_knife_slash_burst_gold>, angled},
        {{435}, [](Request r) { double_slash(r); }},
        {{658}, [](Request r) { ring_bursts(r); }},
        {{727}, [](Request r) { fx_shockwave_burst(r.position, r.scale); }},
        {{159, 243, 376}, [](Request r) { fx_knife_shockwave(r.position, r.scale); }},
        {{398},
         [](Request r) {
             fx_knife_shockwave(r.position, r.scale);
             grown(u"circle_04", r, 4, 0xA0F0F0F0, layer::subtracted, 1, 0);
             spawn<CConcentrate>({.centre = r.position,
                                  .color = 0xA0000000,
                                  .layer = layer::blended,
                                  .duration = 0.15,
                                  .interval = 0.005,
                                  .lengthScale = 8 * r.scale,
                                  .widthScale = 0.2f});
         }},
        {{182, 240}, [](Request r) { fx_rotate_attack(r.position, r.scale); }},
        {{241}, [](Request r) { fx_rotate_attack_double(r.position, r.scale); }},
        {{242},
         [](Request r) {
             fx_rotate_attack_double(r.position, r.scale);
             spawn<CThunderBeam>({.centre = r.position,
                                  .startAngle = 0,
                                  .light = true,
                                  .keepTexture = true,
                                  .life = 1.0,
                                  .width = 0.35f,
                                  .radius = r.scale * 20 / 14});
             sounds({u"ef146b", u"ef153", u"ef931", u"ef803"});
         }},
        {{205, 256, 257}, [](Request r) { fx_rotate_blow(r.position, r.scale); }},
        {{198},
         [](Request r) {
             fx_sword_skill05(r.position, r.scale);
             sound(u"ef077");
         }},
        {{253, 254}, [](Request r) { fx_sword_skill05(r.position, r.scale); }},
        {{202}, [](Request r) { fx_sword_skill05_thunder(r.position, r.scale); }},
        {{62}, [](Request r) { fx_stone_thrust(r.position, 15, r.angle()); }},
        {{192}, [](Request r) { fx_stone_thrust(r.position, r.scale, r.angle()); }},
        {{206}, [](Request r) { fx_knife_skill04(r.position, r.scale, r.angle()); }},
        {{228},
         [](Request r) { fx_knife_flurry(r.position, r.param1.truncated(), r.scale, r.param2); },
         {.param1 = 4, .param2 = 0.1f}},
        {{66},
         [](Request r) { fx_knife_volley({.position = r.position, .size = 8.0f}); },
         {.view = 30}},
        {{389},
         [](Request r) {
             fx_knife_volley({.position = r.position, .count = 24, .size = 8.0f, .withRing = true});
         },
         {.view = 30}},
        {{207}, [](Request r) { fx_knife_volley_default(r.position, r.scale); }},
        {{229, 246},
         [](Request r) {
             fx_knife_volley_slow(r.position, r.param1.truncated(), r.scale, r.param2);
         },
         {.param1 = 0, .param2 = 0}},
        {{230, 378},
         [](Request r) {
             fx_knife_volley_fast(r.position, r.param1.truncated(), r.scale, r.param2);
         },
         {.param1 = 0, .param2 = 0}},
        {{188, 258}, [](Request r) { fx_rising_blow(r.position, r.scale); }, {.view = 24}},
        {{466}, [](Request r) { fx_wind_column(r.position, r.scale); }, {.view = 20}},
        {{444}, [](Request r) { fx_charge_spin_burst(r.position, r.param1, r.scale); }},
        {{209},
         [](Request r) -> CEffect& { return fx_machine_gun_burst(r); },
         {.param1 = 10, .view = 20}},
        {{194},
         [](Request r) {
             spawn<CSwordSkill>({.position = r.position,
                                 .angle = r.angle(),
                                 .withLightning = false,
                                 .length = r.scale,
                                 .height = 1.5f * r.scale});
         },
         sword_slash},
        {{637},
         [](Request r) {
             new CReppa({.position = r.position, .size = nonzero_or(r.scale, 5.0f)}, 0);
         }},
        {{64},
         [](Request r) {
             const float size = nonzero_or(r.scale, 5.0f);
             const double delay = r.param1;
             new CReppa({.position = r.target, .size = size}, delay);
             for (int i = 0; i < 3; ++i) {
                 fx_wind_slash({.start = r.position,
                                .end = r.target,
                                .size = 0.8f * size,
                                .color = 0xC86464C8,
                                .life = delay,
                                .delay = 0.1 * i});
                 sound(u"ef907", 0.1 * i);
             }
         },
         {.param1 = 0.4f}},
        {{731}, [](Request r) { fx_fire_vortex(r.position, r.scale); }, {.view = 30}},
        {{732}, [](Request r) { fx_blue_fire_storm(r.position); }, {.view = 30}},
        {{4}, [](Request r) { fx_smoke_ball_burst(r.position); }, {.view = 60}},
        {{556},
         [](Request r) { fx_skill7_thrust(r.position, false, r.angle(), r.scale); },
         {.view = 40}},
        {{630},
         [](Request r) { fx_skill7_thrust(r.position, true, r.angle(), r.scale); },
         {.view = 40}},
    };
    return rows;
}

} // namespace efEffect

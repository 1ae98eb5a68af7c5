// Wind and thunder: the sonic blast, the tornadoes, strikes from the sky and bolts along the
// ground.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/special/wind_strikes.h"
#include "effect/spell/arrows.h"
#include "effect/spell/hit_palettes.h"
#include "effect/spell/railgun.h"
#include "effect/spell/sword_wind.h"
#include "effect/spell/thunder.h"
#include "effect/spell/thunder_beam.h"
#include "effect/spell/tornadoes.h"
#include "effect/spell/wind_sonic.h"

#include "corex/random.h"

#include <cmath>

namespace efEffect {

namespace {

/// The state of the shared generator that the storm of strikes scatters from, so that its pattern
/// is the same every time it plays.
constexpr std::array<std::uint32_t, 4> storm_pattern = {0xfad6a65a, 0x63f57762, 0x9e769a2e,
                                                        0x74c68950};

ArrowShotArgs shot_of(Request r, bool light)
{
    return {.start = r.position,
            .end = r.target,
            .light = light,
            .flightTime = r.param1,
            .size = r.scale};
}

bool light_asked(Request r)
{
    return static_cast<float>(r.param2) != 0;
}

ArrowArcArgs arc_of(Request r, bool light = false, bool leaves = false)
{
    return {.start = r.position,
            .end = r.target,
            .height = r.param2,
            .size = r.scale,
            .flightTime = r.param1,
            .light = light,
            .leaves = leaves};
}

CThunder& thunder_rain(Request r, float strike, float flash)
{
    return spawn<CThunder>({.position = r.position, .strike = strike, .flash = flash, .height = 40});
}

/// Below the position, just off the ground and one unit back along z.
Vec3 just_above_ground(Request r)
{
    return {r.position.x, 0.3f, r.position.z - 1};
}

CThunderVolt& thunder_volt(const Vec3& position, Request r, float scale)
{
    return spawn<CThunderVolt>(
        {.position = position, .delay = r.param1, .startTime = r.startTime, .scale = scale});
}

/// The hit under a strike that comes after its delay, in the colours of earth.
void struck_ground(Request r)
{
    D3DCOLOR streak = 0;
    D3DCOLOR ring = 0;
    D3DCOLOR burst = 0;
    hit_burst_palette(4, {.streak = &streak, .second = &ring, .third = &burst});
    const float size = r.scale * 5 / 3;
    const double delay = r.param1;
    spawn_hit_burst({.position = r.position, .color = burst, .size = size, .delay = delay});
    fx_ball_streaks({.position = r.position,
                     .color = streak,
                     .width = 0.15f,
                     .length = 1.1f * size,
                     .count = 8,
                     .lifeFactor = 0.6,
                     .delay = delay});
    fx_ring_pair({.position = r.position, .color = ring, .size = 0.8f * size, .delay = delay});
}

/// Sixteen strikes on a disc around the position, each a little later than the last may be.
void thunder_storm(Request r)
{
    xorshift128_t& generator = process_xorshift128();
    const xorshift128_t before = generator;
    generator = xorshift128_t(storm_pattern);
    const double delay = r.param1;
    for (int i = 0; i < 16; ++i) {
        const float angle = two_pi * uniform();
        const float reach = std::sqrt(uniform()) * r.scale * 5;
        CThunderVolt& volt = spawn<CThunderVolt>({.position = r.position + on_circle(angle, reach),
                                                  .delay = delay,
                                                  .startTime = 0,
                                                  .scale = r.scale * 2 / 3});
        const double late = 1.2 * uniform();
        volt.time = -late;
        sounds({u"ef933", u"ef931"}, delay + late);
    }
    generator = before;
    sound(u"ef930", delay);
}

} // namespace

Rows wind_rows()
{
    static constexpr Row rows[] = {
        {{57, 339}, [](Request r) { make_wind_sonic(r.position, r.scale); }},
        {{58, 340}, [](Request r) { make_wind_sonic_trail(r.position, r.scale); }},
        {{59},
         [](Request r) { spawn<CTornado>({.base = r.position, .width = 10.8f, .height = 36}); },
         {.view = 40}},
        {{341},
         [](Request r) {
             spawn<CMoveTornado>({.position = r.position,
                                  .speed = 5.0,
                                  .startTime = r.startTime,
                                  .direction = 0,
                                  .size = 2.25f * r.scale});
         }},
        {{69}, [](Request r) { fx_arrow_shot1(shot_of(r, light_asked(r))); }},
        {{70}, [](Request r) { fx_arrow_shot2(shot_of(r, light_asked(r))); }},
        {{71}, [](Request r) { fx_arrow_shot3(shot_of(r, light_asked(r))); }, {.view = 40}},
        {{237, 327}, [](Request r) { fx_arrow_shot1(shot_of(r, false)); }},
        {{238, 328}, [](Request r) { fx_arrow_shot2(shot_of(r, false)); }},
        {{239, 329}, [](Request r) { fx_arrow_shot3(shot_of(r, false)); }, {.view = 40}},
        {{274}, [](Request r) { fx_arrow_shot1(shot_of(r, true)); }},
        {{275}, [](Request r) { fx_arrow_shot2(shot_of(r, true)); }},
        {{276}, [](Request r) { fx_arrow_shot3(shot_of(r, true)); }},
        {{74, 225, 265, 324}, [](Request r) { fx_arrow_arc1(arc_of(r)); }},
        {{75, 226, 245, 266, 325}, [](Request r) { fx_arrow_arc2(arc_of(r)); }},
        {{76, 227, 267, 326, 379}, [](Request r) { fx_arrow_arc3(arc_of(r)); }},
        {{271, 605}, [](Request r) { fx_arrow_arc_light(arc_of(r)); }},
        {{272}, [](Request r) { fx_arrow_arc2(arc_of(r, true)); }},
        {{273, 619}, [](Request r) { fx_arrow_arc3(arc_of(r, true)); }},
        {{593}, [](Request r) { fx_arrow_arc2(arc_of(r, false, true)); }},
        {{102},
         [](Request r) -> CEffect& {
             return thunder_volt(just_above_ground(r), r, r.scale);
         },
         {.param1 = 0}},
        {{127}, [](Request r) { return &thunder_volt(just_above_ground(r), r, r.scale); }},
        {{342}, [](Request r) { thunder_volt(r.position, r, r.scale * 2 / 3); }, {.param1 = 0}},
        {{343},
         [](Request r) {
             struck_ground(r);
             thunder_volt(r.position, r, r.scale * 2 / 3);
             sounds({u"ef933", u"ef931"}, r.param1);
         },
         {.param1 = 0}},
        {{681}, [](Request r) { thunder_storm(r); }, {.param1 = 0.5f}},
        {{103}, [](Request r) { return &fx_lightning_fan(r, false); }, {.param1 = 14}},
        {{104}, [](Request r) -> CEffect& { return fx_railgun_shot(r); }, {.view = 80}},
        {{384}, [](Request r) { fx_railgun_shot(r); }, {.view = 80}},
        {{105},
         [](Request r) -> CEffect& {
             return spawn<CPlanetThunderSpark>(
                 {.centre = planet_spark_centre(r.position), .startTime = r.startTime});
         },
         {.view = 40}},
        {{63},
         [](Request r) {
             fx_wind_strike({.caster = r.position,
                             .target = r.target,
                             .size = nonzero_or(r.scale, 5.0f),
                             .blue = true,
                             .flightTime = r.param1});
         },
         {.param1 = 0.4f}},
        {{629},
         [](Request r) {
             fx_wind_strike_blue({.caster = r.position,
                                  .target = r.target,
                                  .size = r.scale,
                                  .heavy = true,
                                  .flightTime = r.param1});
         },
         {.param1 = 0.4f}},
        {{87}, [](Request r) { fx_flash_slash_light(r.position, r.scale); }},
        {{604}, [](Request r) { fx_shingaryusen(r.position, r.angle()); }},
        {{387}, [](Request r) { fx_flash_slash_heavy(r.position, r.scale); }},
        {{602}, [](Request r) { fx_flash_slash_rings(r.position, nonzero_or(r.scale, 7.0f)); }},
        {{636}, [](Request r) { fx_flash_slash_heavy(r.position, r.scale, true); }},
        {{489}, [](Request r) { fx_thunder_ball(r.position, 3.0f); }},
        {{510}, [](Request r) { fx_thunder_ball(r.position, r.scale); }},
        {{538},
         [](Request r) {
             thunder_rain(r, 0.65f, 0.65f);
             sounds({u"ef153", u"ef931"});
         },
         {.view = 24}},
        {{539},
         [](Request r) {
             thunder_rain(r, 0.9f, 0.95f);
             sounds({u"ef153", u"ef931", u"ef930"});
         },
         {.view = 24}},
        {{540},
         [](Request r) {
             thunder_rain(r, 1.25f, 1.35f);
             sounds({u"ef153", u"ef931", u"ef930", u"ef803"});
         },
         {.view = 24}},
    };
    return rows;
}

} // namespace efEffect

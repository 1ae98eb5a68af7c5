// Models and areas: explosions and fire blasts, rocks that crush up out of the ground, the
// eruption and the tempest, world ends, and the markers of an encounter and a barrier.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/crush.h"
#include "effect/special/catastrophe.h"
#include "effect/special/crush_field.h"
#include "effect/special/explosion.h"
#include "effect/special/falling_strike.h"
#include "effect/special/impact_bursts.h"
#include "effect/special/tempest.h"
#include "effect/special/wards.h"
#include "effect/special/world_end.h"

namespace efEffect {

namespace {

/// A star, streaks, rings, flames and sparks; with a ring of spikes and one bang more when
/// `strong`.
template <bool strong>
void flame_blast(Request r)
{
    const float s = r.scale;
    spawn_hit_burst({.position = r.position, .color = 0xDCC83232, .size = s});
    fx_ball_streaks({.position = r.position,
                     .color = 0x8CC85032,
                     .width = 0.15f,
                     .length = 1.1f * s,
                     .count = 8,
                     .lifeFactor = 0.6});
    if (strong)
        fx_hit2_ring({.position = r.position,
                      .color = 0xF0C83232,
                      .size = 1.2f * s,
                      .count = 12,
                      .widthFactor = 0.5f,
                      .lifeFactor = 0.8});
    fx_ring_pair({.position = r.position, .color = 0xC8C85032, .size = 0.8f * s});
    fx_flame_burst(r.position - up(0.15f * s), 0.3f * s, 0.5, 0.3);
    fx_fire_spark_burst(r.position, 0.6f * s);
    sounds({u"sb002", u"sb005", u"ef064"});
    if (strong)
        sound(u"ef060");
}

} // namespace

Rows model_rows()
{
    static constexpr Row rows[] = {
        {{264, 383}, [](Request r) { fx_explosion_burst(r.position, r.scale); }, {.view = 16}},
        {{285}, [](Request r) { flame_blast<false>(r); }},
        {{286}, [](Request r) { flame_blast<true>(r); }},
        {{288}, [](Request r) { fx_fire_blast(r.position, r.scale); }},
        {{289}, [](Request r) { fx_fire_blast_strong(r.position, r.scale); }},
        {{409},
         [](Request r) {
             const float s = r.scale;
             // The row writes the burst's sizes width first, (s/10)x4 then (s/10)x8.
             fx_impact_burst({.position = r.position,
                              .depthTest = true,
                              .height = 0.8f * s,
                              .width = 0.4f * s});
             raise_crush(r.position, 1.25f * s / 12);
             sounds({u"ef060", u"ef061"});
         },
         {.scale = 10}},
        {{88}, [](Request r) { fx_crush_field(r.position); }, {.view = 40}},
        {{410},
         [](Request r) {
             fx_crush_cross(r.position, r.scale, 0);
             sounds({u"ef073", u"ef810", u"ef803", u"ef806"});
         },
         {.scale = 10, .view = 20}},
        {{411}, [](Request r) { fx_crush_diamond(r.position, r.scale); }, {.scale = 10, .view = 20}},
        {{56, 380},
         [](Request r) { fx_crush_diamond_large(r.position, r.scale); },
         {.scale = 10, .view = 20}},
        {{426},
         [](Request r) { new CCatastrophe(r.position, 0.4f * r.scale); },
         {.scale = 0.5f, .view = 60}},
        {{427},
         [](Request r) { new CTempest(r.position, 0.6f * r.scale); },
         {.scale = 10, .view = 120}},
        {{208}, [](Request r) { new CTarkStrike(r.position, r.angle(), r.scale); }},
        {{221},
         [](Request r) { new CLastCurse(r.position, last_curse, r.scale / 10); },
         {.scale = 10, .view = 40}},
        // The request's scale is not looked at.
        {{419}, [](Request r) { new CWorldEnd(r.position, world_end_pale, 1.5f); }, {.view = 60}},
        {{420}, [](Request r) { new CWorldEnd(r.position, world_end_dark, 1.5f); }, {.view = 60}},
        {{715},
         [](Request r) { return &make_magic_barrier(r.position, r.scale); },
         {.lasting = true}},
        {{716}, [](Request r) { return new CEncount(r.position, r.scale); }, {.lasting = true}},
    };
    return rows;
}

} // namespace efEffect

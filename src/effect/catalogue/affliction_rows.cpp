// What befalls a foe: poison bubbles, blood, drained life and the motes it rises in, webs,
// winding smoke and rings of status.

#include "effect/catalogue/row.h"
#include "effect/skill/drain.h"
#include "effect/skill/poison_blood.h"
#include "effect/special/ring_stacks.h"
#include "effect/special/status_cues.h"
#include "effect/special/webs_smoke.h"
#include "effect/special/wind_strikes.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {
namespace {

template <D3DCOLOR color>
constexpr auto bubbles = [](Request r) {
    spawn<CBubblePoison>(
        {.position = r.position, .direction = facing(r.angle()), .color = color, .size = r.scale});
};

template <DrainColors colors, int divisor = 1>
constexpr auto drain = [](Request r) { fx_drain(r.position, r.target, r.scale / divisor, colors); };

template <DrainColors colors, int divisor = 1>
constexpr auto drain_delayed = [](Request r) {
    fx_drain_delayed(r.position, r.target, r.scale / divisor, colors, 0);
};

template <D3DCOLOR color, int factor = 1>
constexpr auto motes = [](Request r) {
    fx_rising_motes(r.position, color, factor * r.scale, layer::added);
};

/// Dark motes under violet ones, and seven passes of clouds of dust.
void dark_motes(Request r)
{
    fx_rising_motes(r.position, 0xC8643296, r.scale, layer::added);
    fx_rising_motes(r.position, 0xC8000000, r.scale, layer::blended);
    for (int i = 0; i < 7; ++i) {
        const double life = 0.7 + 0.2 * random_unit();
        const float reach = (0.8f + 0.400000036f * uniform()) * 1.6f * r.scale;
        const auto cloud = [&](D3DCOLOR color, float from, float to, int group) {
            fx_dust_cloud({.position = r.position,
                           .life = life,
                           .startSize = from * reach,
                           .endSize = to * reach,
                           .color = color,
                           .layer = group})
                .delayed(0.1 * i);
        };
        cloud(0x50643296, 0.4f, 1, layer::added);
        cloud(0x50000000, 0.4f, 1, layer::blended);
        cloud(0x50643296, 0.2f, 0.7f, layer::added);
        cloud(0x50000000, 0.2f, 0.7f, layer::blended);
    }
    sounds({u"ef212", u"ef213"});
}

/// A puff at once, and the sounds of the clouds when the spiral closes.
void smoke_spiral_sounds(double closes)
{
    sound(u"ef077c");
    sounds({u"ef807z", u"ef063", u"ef064", u"ef098", u"ef103"}, closes);
}

} // namespace

Rows affliction_rows()
{
    static constexpr Row rows[] = {
        {{578}, bubbles<0xC832C832>},
        {{579}, bubbles<0xC8C86432>},
        {{141}, [](Request r) { fx_ball_swirl_column(r); }, {.view = 30}},
        {{26}, [](Request r) { fx_blood_splash(r.position, r.scale / 3); }},
        {{514}, [](Request r) { fx_blood_splash(r.position, r.scale); }},
        {{467}, [](Request r) { fx_blood_burst(r.position, r.scale); }},
        {{72}, drain<DrainColors::purple>},
        {{315}, drain<DrainColors::blue, 3>},
        {{316}, drain<DrainColors::purple, 3>},
        {{81}, drain_delayed<DrainColors::blue>},
        {{92},
         [](Request r) {
             fx_poison_cloud(r.position, 3 * r.scale);
             drain_delayed<DrainColors::blue>(r);
         }},
        {{311}, drain_delayed<DrainColors::blue, 3>},
        {{82}, drain_delayed<DrainColors::purple>},
        {{313}, drain_delayed<DrainColors::purple, 3>},
        {{567}, drain_delayed<DrainColors::green>},
        {{399},
         [](Request r) {
             // The life flows back from the target to the caster.
             fx_wind_strike({.caster = r.position, .target = r.target, .size = 5,
                             .flightTime = r.param1});
             fx_drain_delayed(r.target, r.position, 1, DrainColors::purple, r.param1);
         },
         {.param1 = 0.4f}},
        {{155}, [](Request r) { fx_drain_from_side(r); }, {.param1 = 6, .param2 = 3}},
        {{83}, motes<0xC8643296>},
        {{312}, motes<0xC83232C8, 2>},
        {{314}, motes<0xC8643296, 2>},
        {{403}, motes<0xC8969632>},
        {{453},
         [](Request r) {
             motes<0xC8C83232>(r);
             sound(u"ef098");
         }},
        {{464}, [](Request r) { dark_motes(r); }},
        {{93}, [](Request r) { fx_spider_webs(r.position, r.scale); }},
        {{396},
         [](Request r) {
             fx_billboard_grow({.texture = u"circle_11",
                                .position = r.position,
                                .life = 0.4,
                                .size = 2 * r.scale,
                                .color = 0x6487CDEB,
                                .count = 2,
                                .step = 0.08});
             fx_billboard_grow({.texture = u"s_spiderweb",
                                .position = r.position,
                                .life = 0.6,
                                .size = 8 * r.scale,
                                .color = 0x28FFFFFF});
             spawn<CConcentrate>({.centre = r.position,
                                  .color = 0x786464C8,
                                  .duration = 0.15,
                                  .interval = 0.005,
                                  .lengthScale = 8 * r.scale,
                                  .widthScale = 0.2f});
             fx_spider_webs(r.position, r.scale);
         }},
        {{94},
         [](Request r) {
             fx_smoke_spiral(r.position, r.scale, 4 * r.scale, two_pi, 0.9);
             smoke_spiral_sounds(0.9);
         }},
        {{397},
         [](Request r) {
             constexpr double closes = 1.3;
             fx_smoke_spiral(r.position, r.scale, 6 * r.scale, 2 * two_pi, closes);
             fx_billboard_grow({.texture = u"circle_04",
                                .position = r.position,
                                .life = 0.4,
                                .size = 4 * r.scale,
                                .color = 0xA0F0F0F0,
                                .layer = layer::subtracted,
                                .delay = closes});
             for (int i = 0; i < 6; ++i) {
                 for (const auto& [color, group] : {std::pair{0xA0C8C8C8u, layer::subtracted},
                                                    {0xA0643296u, layer::blended}}) {
                     fx_billboard_grow({.texture = u"circle_11",
                                        .position = r.position,
                                        .life = 0.6,
                                        .size = 3 * r.scale,
                                        .color = color,
                                        .layer = group,
                                        .delay = closes + 0.1 * i});
                 }
             }
             smoke_spiral_sounds(closes);
         }},
        {{728}, [](Request r) { fx_smoke_cloud_pair(r.position, r.scale); }},
        {{388}, [](Request r) { fx_converging_rings(r.position, r.scale); }},
        {{655}, [](Request r) { fx_shrinking_ring_stack(r.position, r.scale); }},
        {{665}, [](Request r) { fx_pulsing_ring_stack(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect
